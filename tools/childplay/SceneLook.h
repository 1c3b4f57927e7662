#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {
class TapButton;
}

// What a player sees of the scene: the things on the screen that a finger
// could reach, in world points through the main camera.
namespace childplay {

struct Seen {
    engine::Object* object;
    engine::Vec2 at;  // the middle of its collider
};

// Whether a world point shows on the screen, a finger's width inside its edges.
bool onScreen(engine::Engine& eng, engine::Vec2 world);
// The visible rectangle in world units.
void screenWorldBox(engine::Engine& eng, engine::Vec2& min, engine::Vec2& max);

// Every active collider whose middle shows.
std::vector<Seen> visibleColliders(engine::Engine& eng);
// Those that take drops.
std::vector<Seen> visibleDropTargets(engine::Engine& eng);
// Things a finger can carry now.
std::vector<Seen> draggables(engine::Engine& eng);
// Tap buttons that take a tap now; the back buttons only when asked for.
std::vector<Seen> tappables(engine::Engine& eng, bool withBack = false);

bool isBell(const engine::Object& object);
// It pulses to say it is the next thing to use.
bool offered(const engine::Object& object);
std::optional<engine::Vec2> middleOf(engine::Object& object);

}  // namespace childplay
