/*
 * Turns scene objects into text lines, so that the state of a scene can be printed and compared.
 * dumpScene walks the scene and writes what describeObject builds for each object.
 */
#include "headless/ObjectDump.h"

#include <cstdio>

#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace headless {

namespace {

std::string fixed2(float value) {
    // The longest finite float has 39 digits before the point; with a sign, ".00" and the
    // terminator that makes 44 characters, so 48 hold it.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string describeObject(const engine::Object& object) {
    std::string line = object.path();
    line += object.activeInHierarchy() ? " active=1" : " active=0";
    line += " pos=" + engine::toString(object.position());
    line += " scale=" + engine::toString(object.localScale());
    line += " rotz=" + fixed2(object.eulerAngles().z);
    if (const auto* sprite = object.findComponent<engine::Sprite>())
        line += " alpha=" + fixed2(sprite->alpha()) + " order=" + std::to_string(sprite->sortOrder);
    else
        line += " alpha=- order=-";
    return line;
}

void dumpScene(const engine::Scene& scene, std::ostream& out) {
    scene.forEachObject([&](engine::Object& object) { out << describeObject(object) << '\n'; });
}

}  // namespace headless
