#pragma once

#include <string>

// Every key the game keeps in the preference store, with its default on read.
namespace game::prefkeys {

inline constexpr const char* TotalScore = "TotalScore";  // default 0
inline constexpr const char* CupType = "CupType";        // default 1
inline constexpr const char* ShakeType = "ShakeType";    // default 1
inline constexpr const char* MeatType = "MeatType";      // default 1
inline constexpr const char* LayerType = "LayerType";    // default 1
inline constexpr const char* FirstTime = "FirstTime";    // default 0
inline constexpr const char* ActiveCharacter = "ActiveCharacter";  // default 0
inline constexpr const char* Privacy = "privacy";        // default 0
inline constexpr const char* RateUs = "rateus";          // default 0

// The grown-ups' corner, beside the keys above; a file without them reads as
// before (full volumes, no play-time break).
inline constexpr const char* MusicVolume = "MusicVolume";  // percent, default 100
inline constexpr const char* SoundVolume = "SoundVolume";  // percent, default 100
inline constexpr const char* PlayBreak = "PlayBreak";      // minutes of play before the break, 0 (off) by default
inline constexpr const char* BreakDue = "BreakDue";        // 1 while the good night waits for a grown-up, default 0

inline constexpr int kChoiceDefault = 1;
inline constexpr int kFullVolume = 100;

// The roster keys carry their position 0 to 7 in decimal digits.
inline std::string characterId(int position) { return "SetCharacetrId" + std::to_string(position); }
inline std::string characterState(int position) { return "SetCharacetrState" + std::to_string(position); }

}  // namespace game::prefkeys
