#pragma once

#include "platform/tween/TweenOptions.h"

namespace game {

// The options that the designer's tween helpers take from their fields, without targets.
engine::TweenOptions helperTweenOptions(float time, float delay, engine::Ease ease, engine::LoopType loop, bool local);

}  // namespace game
