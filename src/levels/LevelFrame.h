#pragma once

#include <functional>
#include <optional>
#include <string>

#include "levels/LevelValues.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

// The steps every cooking level shares: the choice grid coming up and going
// away, the bell that ends the level and the way back to the hall. The level
// controller is the owner; its values tell the levels apart.
namespace game::level {

inline constexpr float kGridSeconds = 1.0f;
inline constexpr float kGridUpX = 0.0f;
inline constexpr float kGridUpY = -2.44f;
inline constexpr float kGridAwayY = -5.0f;
inline constexpr float kLayerDelaySeconds = 0.2f;
inline constexpr float kFirstButtonDelaySeconds = 1.0f;
inline constexpr float kButtonGrowSeconds = 1.0f;
inline constexpr float kButtonIntervalSeconds = 0.5f;
inline constexpr float kButtonShrinkSeconds = 1.0f;
inline constexpr float kHideIntervalSeconds = 0.3f;
inline constexpr float kBellJumpPower = 1.0f;
inline constexpr int kBellJumps = 1;
inline constexpr float kBellJumpSeconds = 1.0f;
inline constexpr float kCelebrationDelaySeconds = 0.8f;
inline constexpr int kDishCoins = 10;

// The grid moves up, the overlay comes on and the buttons grow in one by
// one, each tappable from the moment it starts to grow. Once a choice is
// taken no more buttons come: the hiding has already passed them.
engine::Routine bringGridIn(engine::Behaviour& owner, const LevelValues& values, engine::ObjectRef grid,
                            engine::ObjectRef layer, std::function<bool()> choiceTaken);

// The buttons (the parent's children, from the first) grow to size one after
// the other, interval apart, each followed by the "item" tick; with
// enableEach each is tappable from the moment it starts to grow. Once
// stopped() holds (when given), no more buttons come.
engine::Routine growButtons(engine::Behaviour& owner, engine::ObjectRef parent, float size, float intervalSeconds,
                            bool enableEach, std::function<bool()> stopped = nullptr);

// The buttons shrink away from firstIndex down to 0 (while the index is a
// child), each tap button off as it goes, one every 0.3 s, each followed by
// the "item" tick. indexLog, when given, is written with the index before
// each button goes.
engine::Routine shrinkButtons(engine::Behaviour& owner, engine::ObjectRef parent, int firstIndex,
                              const char* indexLog = nullptr);

// Writes the level's choice key, where it has one.
void storeChoice(engine::Behaviour& owner, const LevelValues& values, int no);

// The buttons shrink away from the first index down (while the index is a
// child), the overlay goes off and the grid moves down; its arrival calls
// completion on the owner ("" calls nothing).
engine::Routine sendGridAway(engine::Behaviour& owner, const LevelValues& values, engine::ObjectRef grid,
                             engine::ObjectRef layer, std::string completion);

// The bell jumps in and the scene celebrates; coinOrigin, when given, is
// where the dish's coins fly from.
engine::Routine ringBell(engine::Behaviour& owner, const LevelValues& values,
                         std::optional<engine::ObjectRef> coinOrigin);

// The sparkle that marks a finished step ("taskcomplt"), played where it happened.
void burstAt(engine::Scene& scene, const engine::Object& where);

// The order is given up: no dish for the hall to serve.
void abandonOrder(engine::Behaviour& owner);

// The next step is a switch: the scene's button of that name takes taps from
// now on and pulses to say so.
void offerSwitch(engine::Scene& scene, const char* name);
// The switch's tap takes it: it takes no more taps and stops pulsing. False
// when it was taken already, so the step runs once: a second finger's press
// that began before the first tap may still end on the switch after it.
bool takeSwitch(engine::Scene& scene, const char* name);
// The next step is a drag: the thing follows a finger from now on and pulses
// to say so.
void offerDrag(engine::Object& thing);

}  // namespace game::level
