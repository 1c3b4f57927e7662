#pragma once

namespace engine {

// The looks a kitchen needs; a renderer draws each with its own small shape.
enum class ParticleStyle {
    Stars = 0,     // a celebration burst
    Dust = 1,      // a soft puff while wiping
    Steam = 2,     // rising from a cup or a pot
    Stream = 3,    // a pour of milk, water or sauce; colour tells which
    Sparkles = 4,  // twinkles on something finished
    Bubbles = 5,   // rising from a blender or boiling water
    Confetti = 6,  // thrown up, falling back
};
constexpr int enumValueCount(ParticleStyle) { return 7; }

// How particles of one style start and move. Directions are in degrees
// counter-clockwise from +x, turned with the emitter's z rotation; speeds and
// sizes are factors of the emitter's speed and size.
struct ParticleMotion {
    float direction;  // middle of the spray
    float spread;     // half-angle either side of direction
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    float growth;       // size at the end of life, as a factor of the start size
    float gravity;      // world units per second squared along y (negative falls)
    float drag;         // velocity lost per second, 0 to 1
    float spawnRadius;  // start offset from the emitter, times the size
    float fadeIn;       // fraction of life spent fading in
};

const ParticleMotion& motionOf(ParticleStyle style);

}  // namespace engine
