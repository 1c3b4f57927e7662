#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace desktop {

// Remembers in which frame each thing was last asked for at an exact size
// (keyed by a text such as "picture:hall/table@120x80"), to tell a size that
// holds still, worth a raster of its own, from one a tween passes through.
class SteadySizes {
public:
    // True when the key was asked for in the frame before this one too.
    bool steady(const std::string& key, std::uint64_t frame);

    static constexpr std::size_t kMostRemembered = 1024;

private:
    std::unordered_map<std::string, std::uint64_t> m_lastAsked;
};

}  // namespace desktop
