#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// The key poses of a shake (see shakeOffset). Jolt directions live in the space of the axes that
// actually move, so a planar or single-axis shake keeps its full size. Every jolt lies within
// randomness / 2 of the seed's base axis (alternating its sign), which bounds the turn between
// neighbours by randomness while any pose is found without walking through the earlier ones.
class ShakeFrame {
public:
    ShakeFrame(Vec3 strength, float randomness, std::uint32_t seed);

    // Pose 0 and every pose past the last jolt are rest.
    Vec3 pose(std::int64_t jolts, bool fadeOut, std::int64_t index) const;

private:
    std::uint32_t m_seed;
    int m_active = 0;
    int m_axis[3] = {0, 0, 0};
    float m_strength[3] = {0.0f, 0.0f, 0.0f};
    float m_halfCone = 0.0f;
    Vec3 m_forward{1, 0, 0}, m_side{0, 1, 0}, m_up{0, 0, 1};
};

}  // namespace engine
