#include "platform/render/ParticleStyle.h"

#include <array>

namespace engine {

namespace {

// Indexed by ParticleStyle.
constexpr std::array<ParticleMotion, 7> kMotions = {{
    // direction spread speed      size        growth gravity drag spawn fadeIn
    {90, 180, 0.6f, 1.0f, 0.7f, 1.3f, 0.3f, -1.5f, 0.8f, 0.2f, 0.05f},  // Stars
    {90, 180, 0.2f, 0.6f, 0.8f, 1.2f, 2.0f, 0.0f, 1.5f, 0.6f, 0.15f},   // Dust
    {90, 15, 0.7f, 1.0f, 0.6f, 1.0f, 2.5f, 0.4f, 0.3f, 0.3f, 0.2f},     // Steam
    {-90, 2, 0.9f, 1.1f, 0.9f, 1.1f, 1.0f, -9.8f, 0.0f, 0.1f, 0.0f},    // Stream
    {90, 180, 0.1f, 0.4f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 1.2f, 0.3f},    // Sparkles
    {90, 25, 0.5f, 1.0f, 0.5f, 1.0f, 1.5f, 0.3f, 0.5f, 0.5f, 0.1f},     // Bubbles
    {90, 40, 0.8f, 1.2f, 0.8f, 1.2f, 1.0f, -4.0f, 0.6f, 0.2f, 0.0f},    // Confetti
}};

}  // namespace

const ParticleMotion& motionOf(ParticleStyle style) {
    const auto index = static_cast<std::size_t>(style);
    // A number from a scene file that names no style falls back to the first.
    return kMotions[index < kMotions.size() ? index : 0];
}

}  // namespace engine
