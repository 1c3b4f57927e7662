#pragma once

#include "platform/audio/Audio.h"

namespace engine {
class Engine;
class PrefStore;
}  // namespace engine

// What a grown-up sets in the grown-ups' corner, kept in the preference store.
namespace game::grownups {

inline constexpr int kVolumeStep = 20;  // percent; five steps from silent to full
// The play-time break's choices in minutes, 0 being off.
inline constexpr int kBreakChoices[] = {0, 10, 20, 30};

// The saved volume of a kind in percent, 0 to 100.
int savedVolume(const engine::PrefStore& prefs, engine::SoundKind kind);
// Saves it and applies it at once.
void setVolume(engine::Engine& game, engine::SoundKind kind, int percent);
// The saved music and effects volumes, as the run starts.
void applySavedVolumes(engine::Engine& game);

// Minutes of play before the break; 0 when off (or a value no choice offers).
int breakMinutes(const engine::PrefStore& prefs);

// A new beginning for a sibling or a new child: the coins, the customer
// roster and the kitchens' choices go back to a first start's, in one write.
// The grown-ups' own settings and the consent stay.
void startOver(engine::PrefStore& prefs);

}  // namespace game::grownups
