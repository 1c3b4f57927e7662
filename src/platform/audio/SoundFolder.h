#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// The sound recipes of a content folder (content/sounds/<name>.json), each
// read once and kept. Only plain asset names (parts joined by '/', none
// starting with '.') are looked up, so no name reaches outside the folder.
class SoundFolder {
public:
    // A recipe is a few lines; a larger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 256u << 10;

    explicit SoundFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The recipe of a sound; nothing when the name is not plain, the file is
    // missing or it has a content error, and then error says why.
    const SoundRecipe* recipe(std::string_view name, std::string* error = nullptr);
    // How long the sound's clip lasts; nothing without a usable recipe.
    std::optional<double> lengthSeconds(std::string_view name);

    const std::filesystem::path& folder() const { return m_folder; }

private:
    struct Entry {
        std::optional<SoundRecipe> recipe;
        std::string error;
    };
    Entry read(std::string_view name) const;

    std::filesystem::path m_folder;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace engine
