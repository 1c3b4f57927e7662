/*
 * Loads sound recipes on demand and keeps the outcome for each name. lengthSeconds() goes through
 * recipe(), so both share one cache, and since a lookup may add to it, callers on several threads
 * need a folder each or a lock.
 */
#include "platform/audio/SoundFolder.h"

#include <nlohmann/json.hpp>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentNames.h"
#include "platform/content/JsonValues.h"

namespace engine {

const SoundRecipe* SoundFolder::recipe(std::string_view name, std::string* error) {
    auto it = m_entries.find(name);
    // Failures are kept with their error text too, so a file added later under that name is not
    // noticed.
    if (it == m_entries.end()) it = m_entries.emplace(std::string(name), read(name)).first;
    if (!it->second.recipe && error) *error = it->second.error;
    // The pointer stays good as long as this folder object: map entries don't move and none is
    // removed.
    return it->second.recipe ? &*it->second.recipe : nullptr;
}

std::optional<double> SoundFolder::lengthSeconds(std::string_view name) {
    const SoundRecipe* found = recipe(name);
    if (!found) return std::nullopt;
    return clipSeconds(*found);
}

SoundFolder::Entry SoundFolder::read(std::string_view name) const {
    Entry entry;
    if (!isPlainAssetName(name)) {
        entry.error = scenefile::quoted(nlohmann::json(std::string(name))) + " is not a sound name";
        return entry;
    }
    const std::string fileName = std::string(name) + ".json";
    const std::string label = contentFileLabel(m_folder, fileName);
    std::string text;
    if (std::string why; !readContentFile(m_folder / fileName, kMaxFileBytes, text, why)) {
        entry.error = label + ": " + why;
        return entry;
    }
    entry.recipe = parseSoundRecipe(text, label, entry.error);
    return entry;
}

}  // namespace engine
