/*
 * Reads and writes the grown-ups' choices in the preference store and turns them into values the
 * game can use. Percentages are clamped both when saved and when read, so a stored 130 comes back
 * as 100. Audio receives each volume as a fraction of full, either as it is set or for both kinds
 * together from the store.
 */
#include "frame/GrownUpsSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/services/PrefStore.h"

namespace game::grownups {

namespace {
// Every kind other than Music shares the sound key.
const char* volumeKey(engine::SoundKind kind) {
    return kind == engine::SoundKind::Music ? prefkeys::MusicVolume : prefkeys::SoundVolume;
}
}  // namespace

int savedVolume(const engine::PrefStore& prefs, engine::SoundKind kind) {
    return std::clamp(prefs.getInt(volumeKey(kind), prefkeys::kFullVolume), 0, prefkeys::kFullVolume);
}

void setVolume(engine::Engine& game, engine::SoundKind kind, int percent) {
    percent = std::clamp(percent, 0, prefkeys::kFullVolume);
    game.prefs().setInt(volumeKey(kind), percent);
    // The cast comes before the division: 40 gives 0.4, where whole numbers would give 0.
    game.audio().setKindVolume(kind, static_cast<float>(percent) / prefkeys::kFullVolume);
}

void applySavedVolumes(engine::Engine& game) {
    for (const engine::SoundKind kind : {engine::SoundKind::Music, engine::SoundKind::Effect})
        game.audio().setKindVolume(kind, static_cast<float>(savedVolume(game.prefs(), kind)) / prefkeys::kFullVolume);
}

int breakMinutes(const engine::PrefStore& prefs) {
    // A stored 15 is not among the choices, so it reads as 0, the same as off.
    const int minutes = prefs.getInt(prefkeys::PlayBreak, 0);
    return std::find(std::begin(kBreakChoices), std::end(kBreakChoices), minutes) != std::end(kBreakChoices) ? minutes
                                                                                                             : 0;
}

void startOver(engine::PrefStore& prefs) {
    constexpr int kRosterPlaces = 8;
    std::vector<std::string> rosterKeys;
    for (int n = 0; n < kRosterPlaces; ++n) {
        rosterKeys.push_back(prefkeys::characterId(n));
        rosterKeys.push_back(prefkeys::characterState(n));
    }
    // Each value is what a key that was never written reads as.
    std::vector<engine::PrefValue> values = {
        {prefkeys::TotalScore, 0},
        {prefkeys::CupType, prefkeys::kChoiceDefault},
        {prefkeys::ShakeType, prefkeys::kChoiceDefault},
        {prefkeys::MeatType, prefkeys::kChoiceDefault},
        {prefkeys::LayerType, prefkeys::kChoiceDefault},
        {prefkeys::FirstTime, 0},
        {prefkeys::ActiveCharacter, 0},
    };
    // Adds sixteen entries, an id and a state for each position from 0 to 7.
    for (const std::string& key : rosterKeys) values.push_back({key, 0});
    prefs.setInts(values);
    // The slot lives in memory, not in the store, so the write above leaves it untouched.
    GameManager::Instance().ActiveChars = 0;
}

}  // namespace game::grownups
