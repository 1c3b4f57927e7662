#pragma once

#include <string>

namespace engine {

// A sound by name: the recipe content/sounds/<name>.json. Empty means none.
struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace engine
