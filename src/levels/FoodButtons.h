#pragma once

#include "platform/scene/Ref.h"

// The row of food buttons of the levels that add ingredients one by one: one
// button at a time hops and is tappable, each works once, strictly in order.
// Button i (from 0) is child i of the buttons' parent.
namespace game::level {

// Button index hops and can be tapped.
void activateFoodButton(engine::ObjectRef buttons, int index);

// The tap on button index counts only while that button is the one to tap:
// then it stops hopping, works no more and this answers true. A second tap
// that was already under way when the button was switched off answers false.
bool takeFoodButton(engine::ObjectRef buttons, int index);

}  // namespace game::level
