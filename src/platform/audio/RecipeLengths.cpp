/*
 * Both lookups ask a SoundFolder for the named recipe and fall back to a default without one.
 */
#include "platform/audio/RecipeLengths.h"

#include "platform/audio/Audio.h"
#include "platform/core/DebugLog.h"
#include "platform/services/LogText.h"

namespace engine {

double RecipeLengths::operator()(const std::string& name) {
    std::string problem;
    if (const SoundRecipe* recipe = m_sounds.recipe(name, &problem)) return clipSeconds(*recipe);
    // insert tells whether the name is new, so asking again for a failed sound adds no log line.
    if (m_reported.insert(name).second)
        debugLog().write("Sound \"" + logSafe(name) + "\" can't be played: " + logSafe(problem));
    return kDefaultSeconds;
}

int RecipeCopies::operator()(const std::string& name) const {
    const SoundRecipe* recipe = m_sounds->recipe(name);
    return recipe ? recipe->copies : Audio::kDefaultCopies;
}

}  // namespace engine
