#pragma once

#include <ostream>
#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace headless {

// "Hall/Table 1/Bubble active=1 pos=(2.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00)
// rotz=0.00 alpha=0.50 order=3": the path, active in the hierarchy, world
// position, local scale, world z rotation in [0, 360), then the sprite's alpha
// and sort order, "-" for both without a sprite. The path runs up to " active=".
std::string describeObject(const engine::Object& object);

// "== dump at 4.100 s: 9 objects ==", then one line per object, kept-alive
// ones included, depth-first in scene order.
void dumpScene(const engine::Scene& scene, std::ostream& out);

}  // namespace headless
