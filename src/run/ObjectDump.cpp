/*
 * Turns a scene into text, one line per object under a header with the game time and the object
 * count. The scene walk asks for each object's line, which is built from its transform and, if it
 * has one, its sprite.
 */
#include "run/ObjectDump.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "run/NumberText.h"
#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace headless {

namespace {

// 359.999 would print as 360.00, the same angle as 0.00.
std::string angleText(float degrees) {
    // Rounding comes before the wrap: 359.996 becomes 360.00 and then 0.00, where wrapping first
    // would let it print as 360.00.
    double rounded = std::round(static_cast<double>(degrees) * 100.0) / 100.0;
    if (rounded >= 360.0) rounded -= 360.0;
    return fixed2(rounded);
}

}  // namespace

std::string describeObject(const engine::Object& object) {
    std::string line = object.path();
    line += object.activeInHierarchy() ? " active=1" : " active=0";
    line += " pos=" + pointText(object.position());
    line += " scale=" + pointText(object.localScale());
    line += " rotz=" + angleText(object.eulerAngles().z);
    if (const auto* sprite = object.findComponent<engine::Sprite>()) {
        line += " alpha=" + fixed2(sprite->alpha()) + " order=" + std::to_string(sprite->sortOrder);
        // A sprite without a picture also shows "-", though its alpha and order are numbers.
        line += " pic=" + (sprite->picture.empty() ? std::string("-") : sprite->picture.name);
    } else {
        line += " alpha=- order=- pic=-";
    }
    return line;
}

void dumpScene(const engine::Scene& scene, std::ostream& out) {
    // Collected first, because the header printed above the lines needs their count.
    std::vector<std::string> lines;
    scene.forEachObject([&](engine::Object& object) { lines.push_back(describeObject(object)); });
    char header[96];
    std::snprintf(header, sizeof header, "== dump at %.3f s: %zu objects ==", scene.engine().time().gameTime,
                  lines.size());
    out << header << '\n';
    for (const auto& line : lines) out << line << '\n';
}

}  // namespace headless
