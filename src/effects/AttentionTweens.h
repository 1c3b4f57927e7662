#pragma once

#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"

namespace game {

// Turns the object about its z axis by degrees at once, from where it stands,
// then starts the rotate-to tween of options on it.
void turnThenRotate(engine::Object& self, float turnDegrees, const engine::TweenOptions& options);

// Bobs the object between its world position and (x + dx, y + dy, 0),
// endlessly. The target's z is 0, not the object's own, as the game has
// always had it: an object away from depth 0 bobs in depth too, which the
// orthographic camera does not show.
void swayFromHere(engine::Object& self, float dx, float dy);

// Options for an endless swing or pulse: linear unless told, ping-pong.
engine::TweenOptions pingPong(float time, engine::Ease ease = engine::Ease::Linear);

}  // namespace game
