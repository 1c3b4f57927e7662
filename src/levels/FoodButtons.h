#pragma once

#include "platform/scene/Ref.h"

// The row of food buttons of the levels that add ingredients one by one: one
// button at a time hops and is tappable, each works once, strictly in order.
// Button i (from 0) is child i of the buttons' parent.
namespace game::level {

// A used button stays in its row, faded, so the child sees what is done.
inline constexpr float kSpentButtonAlpha = 0.45f;
inline constexpr float kSpentButtonFadeSeconds = 0.3f;

// Button index hops and can be tapped.
void activateFoodButton(engine::ObjectRef buttons, int index);

// The tap on button index counts only while that button is the one to tap:
// then it is spent (spendFoodButton) and this answers true. A second tap
// that was already under way when the button was switched off answers false.
bool takeFoodButton(engine::ObjectRef buttons, int index);

// Button index has been used: it stops hopping, works no more and fades.
void spendFoodButton(engine::ObjectRef buttons, int index);

}  // namespace game::level
