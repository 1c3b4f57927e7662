#pragma once

#include <ostream>
#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace headless {

// "Hall/Table 1/Bubble active=1 pos=(1.00, 2.00, 0.00) scale=(1.00, 1.00, 1.00)
// rotz=0.00 alpha=1.00 order=3"; alpha and order are "-" without a sprite.
std::string describeObject(const engine::Object& object);

// One line per object, kept-alive ones included, depth-first in scene order.
void dumpScene(const engine::Scene& scene, std::ostream& out);

}  // namespace headless
