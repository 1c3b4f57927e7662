#pragma once

#include <string>

namespace engine::testkit {

// Scene-file objects prefix1 .. prefixN, each a silent-at-start sound source
// of the clip, every one led by a comma so the text follows other objects.
inline std::string numberedSounds(const char* prefix, int count, const char* clip) {
    std::string objects;
    for (int k = 1; k <= count; ++k) {
        objects += R"(, {"name": ")" + std::string(prefix) + std::to_string(k) +
                   R"(", "components": [{"type": "SoundSource", "clip": ")" + clip + R"(", "playOnAwake": false}]})";
    }
    return objects;
}

}  // namespace engine::testkit
