#pragma once

#include <string>

namespace engine {

// A picture by name: the SVG file content/art/<name>.svg. Empty means none.
struct Picture {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace engine
