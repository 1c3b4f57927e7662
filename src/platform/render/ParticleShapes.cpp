/*
 * Gives a renderer what it needs to draw a particle of a given style: an SVG text, the proportions
 * of its rectangle and its current angle. The SVG texts form one table indexed by the style's
 * number, while proportions and turning come from switches with a default. The angle is worked out
 * from the particle's state and pool index alone, so nothing is stored between frames.
 */
#include "platform/render/ParticleShapes.h"

#include <array>
#include <cmath>

#include "platform/render/ParticleEmitter.h"

namespace engine {

namespace {

std::string svg(const char* body) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" width=\"64\" height=\"64\">") +
           body + "</svg>";
}

// Built on the first call and kept until the program ends, so references into it stay valid. The
// order must follow the numbers of ParticleStyle, since particleShape() indexes by them.
const std::array<std::string, 7>& shapes() {
    static const std::array<std::string, 7> all = {
        // Stars: a plump five-pointed star with rounded tips.
        svg("<path d=\"M32 5 L40 23 L59 25 L45 38 L49 57 L32 47 L15 57 L19 38 L5 25 L24 23 Z\" fill=\"#ffffff\" "
            "stroke=\"#ffffff\" stroke-width=\"5\" stroke-linejoin=\"round\"/>"),
        // Dust: a soft dot fading out to its rim.
        svg("<defs><radialGradient id=\"g\" cx=\"32\" cy=\"32\" r=\"30\" gradientUnits=\"userSpaceOnUse\">"
            "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"1\"/>"
            "<stop offset=\"0.6\" stop-color=\"#ffffff\" stop-opacity=\"0.6\"/>"
            "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient></defs>"
            "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"url(#g)\"/>"),
        // Steam: a little cloud puff of three round lobes.
        svg("<g fill=\"#ffffff\" fill-opacity=\"0.85\"><circle cx=\"22\" cy=\"38\" r=\"14\"/>"
            "<circle cx=\"38\" cy=\"26\" r=\"16\"/><circle cx=\"44\" cy=\"42\" r=\"12\"/></g>"),
        // Stream: a droplet, its round end leading (drawn pointing right).
        svg("<path d=\"M6 32 C18 24 30 18 42 18 C52 18 58 25 58 32 C58 39 52 46 42 46 C30 46 18 40 6 32 Z\" "
            "fill=\"#ffffff\"/><circle cx=\"46\" cy=\"27\" r=\"4\" fill=\"#ffffff\" fill-opacity=\"0.5\"/>"),
        // Sparkles: a four-pointed twinkle with a bright heart.
        svg("<path d=\"M32 2 C34 22 42 30 62 32 C42 34 34 42 32 62 C30 42 22 34 2 32 C22 30 30 22 32 2 Z\" "
            "fill=\"#ffffff\"/>"),
        // Bubbles: a ring with a small shine.
        svg("<circle cx=\"32\" cy=\"32\" r=\"25\" fill=\"#ffffff\" fill-opacity=\"0.15\" stroke=\"#ffffff\" "
            "stroke-width=\"5\"/><path d=\"M20 24 C22 19 26 16 31 15\" fill=\"none\" stroke=\"#ffffff\" "
            "stroke-width=\"5\" stroke-linecap=\"round\"/>"),
        // Confetti: a rounded paper strip.
        svg("<rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"10\" fill=\"#ffffff\"/>"),
    };
    return all;
}

}  // namespace

const std::string& particleShape(ParticleStyle style) {
    // A negative style turns into a huge unsigned index, so the one comparison below catches it
    // too; both cases fall back to the stars.
    const auto index = static_cast<std::size_t>(style);
    return shapes()[index < shapes().size() ? index : 0];
}

ParticleTurn particleTurn(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Stream:
            return ParticleTurn::AlongFlight;
        case ParticleStyle::Confetti:
        case ParticleStyle::Stars:
            return ParticleTurn::Tumble;
        default:
            return ParticleTurn::Upright;
    }
}

float particleAspect(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Confetti:
            // The confetti SVG is a square; this ratio is what narrows it into a strip.
            return 0.55f;
        case ParticleStyle::Stream:
            return 1.4f;
        default:
            return 1.0f;
    }
}

float particleAngle(ParticleStyle style, const Particle& p, std::size_t index) {
    switch (particleTurn(style)) {
        case ParticleTurn::AlongFlight:
            // The droplet is drawn pointing right, so the angle from +x is its turn as it stands.
            // A particle at rest has no direction and stays unturned.
            return p.velocity.x != 0 || p.velocity.y != 0 ? std::atan2(p.velocity.y, p.velocity.x) : 0;
        case ParticleTurn::Tumble:
            // Odd places turn counter-clockwise and even ones clockwise, at one of five speeds
            // from 1.5 to 4.3 radians per second; the last term spreads the starting angles. Index
            // 3 at age 2 gives 2 * 3.6 + 2.7 = 9.9 radians.
            return p.age * (index % 2 ? 1.0f : -1.0f) * (1.5f + 0.7f * static_cast<float>(index % 5)) +
                   static_cast<float>(index) * 0.9f;
        case ParticleTurn::Upright:
            break;
    }
    return 0;
}

}  // namespace engine
