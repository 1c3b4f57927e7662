/*
 * Produces a repeatable stream of numbers from a seed; both ranges take exactly one step of it,
 * except an empty int range, which takes none.
 */
#include "platform/core/Random.h"

namespace engine {

void Random::setSeed(std::uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to run through its full period.
    m_increment = (seed << 1u) | 1u;
    next();
    m_state += seed;
    next();
}

std::uint32_t Random::next() {
    // Permuted congruential generator (32-bit output, 64-bit state).
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the mapping unbiased enough for game ranges.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(next()) * span) >> 32u;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::range(float min, float max) {
    // Divides by the largest output, so unit can reach exactly 1.
    const float unit = static_cast<float>(next() / 4294967295.0);
    return min + (max - min) * unit;
}

}  // namespace engine
