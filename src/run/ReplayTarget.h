#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace headless {

// Where a replayed finger goes: a world point, an object by name or path, or
// the object a behaviour field refers to, then optionally down a child path.
struct ReplayTarget {
    enum class Kind { Point, Name, Field };

    Kind kind = Kind::Name;
    std::string text;  // as written, for log lines
    engine::Vec2 point;
    // Field targets: Class.Field or Class.Field[index].
    std::string className;
    std::string fieldName;
    int index = -1;  // -1: the field is not indexed
    // Name targets: every part; field targets: the parts after the field.
    std::vector<std::string> path;

    friend bool operator==(const ReplayTarget&, const ReplayTarget&) = default;
};

// A target as written in a replay line; a double-quoted one is always a name
// or path, so that objects called "1,2" or "Door.Left" stay reachable.
// On failure returns nothing and says why in error.
std::optional<ReplayTarget> parseTarget(std::string_view text, std::string& error);

}  // namespace headless
