#pragma once

#include <cstddef>

namespace engine {

// The particles alive in one engine's scene, all emitters together: each
// emitter's pool is bounded, but 50,000 emitters of 10,000 particles would
// hold gigabytes. Past kMost, emission is dropped and the log says so once.
struct ParticleCount {
    static constexpr std::size_t kMost = 20000;
    std::size_t live = 0;
    bool told = false;
};

}  // namespace engine
