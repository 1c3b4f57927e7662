#include "platform/tween/ShakeFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = kPi / 180.0f;

std::uint32_t mixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uniform in [0, 1), one independent stream per (seed, index, channel).
float unitRandom(std::uint32_t seed, std::int64_t index, std::uint32_t channel) {
    const auto key = static_cast<std::uint32_t>(static_cast<std::uint64_t>(index)) * 4U + channel;
    return static_cast<float>(mixBits(seed ^ mixBits(key + 0x9e3779b9U)) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

ShakeFrame::ShakeFrame(Vec3 strength, float randomness, std::uint32_t seed) : m_seed(seed) {
    const float s[3] = {strength.x, strength.y, strength.z};
    for (int i = 0; i < 3; ++i) {
        if (s[i] != 0.0f) {
            m_axis[m_active] = i;
            m_strength[m_active] = s[i];
            ++m_active;
        }
    }
    m_halfCone = (randomness > 0.0f ? std::min(randomness, 180.0f) : 0.0f) * 0.5f * kDegToRad;
    // This runs for every sample, so skip the trigonometry a single axis does not need.
    if (m_active < 2) return;
    const float yaw = unitRandom(seed, 0, 0) * 2.0f * kPi;
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    float cp = 1.0f, sp = 0.0f;
    if (m_active == 3) {
        sp = 2.0f * unitRandom(seed, 0, 1) - 1.0f;  // uniform height gives a uniform axis on the sphere
        cp = std::sqrt(1.0f - sp * sp);
    }
    m_forward = {cy * cp, sy * cp, sp};
    m_side = {-sy, cy, 0.0f};
    m_up = {-cy * sp, -sy * sp, cp};
}

Vec3 ShakeFrame::pose(std::int64_t jolts, bool fadeOut, std::int64_t index) const {
    if (index <= 0 || index > jolts || m_active == 0) return {};
    const float turn = (2.0f * unitRandom(m_seed, index, 0) - 1.0f) * m_halfCone;
    // Fewer than three moving axes leave no room to roll the turn out of their plane.
    Vec3 sideways = m_side;
    if (m_active == 3) {
        const float roll = unitRandom(m_seed, index, 1) * kPi;
        sideways = m_side * std::cos(roll) + m_up * std::sin(roll);
    }
    Vec3 local = m_forward * std::cos(turn) + sideways * std::sin(turn);
    if (index % 2 == 0) local = -local;
    const float fade = fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(jolts + 1) : 1.0f;
    const float coords[3] = {local.x, local.y, local.z};
    float out[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3 && i < m_active; ++i) out[m_axis[i]] = coords[i] * m_strength[i] * fade;
    return {out[0], out[1], out[2]};
}

}  // namespace engine
