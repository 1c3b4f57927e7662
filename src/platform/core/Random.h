#pragma once

#include <cstdint>

namespace engine {

// The one seedable source of chance. Its own generator and range mapping, so
// a seed gives the same game on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // min inclusive, max exclusive; max <= min gives min.
    int range(int min, int max);
    // Both ends inclusive.
    float range(float min, float max);
    std::uint32_t next();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};

}  // namespace engine
