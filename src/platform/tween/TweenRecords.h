#pragma once

// The records of the tween table, shared by the files of the tween system.

#include <cstdint>
#include <functional>

#include "platform/tween/TweenSystem.h"

namespace engine {

namespace tween_records {
// Fresh: asked for in the frame that bornFrame names, so it may not move yet.
constexpr std::uint8_t kActive = 1, kBegun = 2, kPaused = 4, kLocal = 8, kFresh = 16;
// Zero-time tweens stand at their end from the start.
constexpr float kNoDuration = 1e30f;
}  // namespace tween_records

struct TweenSystem::Hot {
    void* live = nullptr;  // the target itself, while no removal has happened since the last sweep
    double elapsed = 0; // in this pass; double so long tweens end on time
    float invDuration = tween_records::kNoDuration;
    Vec3 from;          // the value where this pass starts
    Vec3 delta;         // and how far it goes
    Kind kind = Kind::Move;
    Ease ease = Ease::Linear;
    std::uint8_t axes = 0;
    std::uint8_t flags = 0;
};

// The target's id waits here: a frame goes through the live pointer.
struct TweenSystem::Cold {
    Id target; // the object, or for fade and fill the component
    Id owner;  // the object, also when a component is tweened
    std::uint64_t bornFrame = 0;
    Id receiver;
    std::uint32_t generation = 1;
    std::uint32_t name = 0;
    Vec3 given;  // the option values; for from-tweens the start
    Vec3 start;
    Vec3 end;
    float time = 0;  // as asked; the duration may come from the speed
    float speed = 0;
    float duration = 0;
    float delay = 0;
    double delayLeft = 0;
    float power = 0;
    float shape = 0;  // elasticity or randomness
    int count = 1;    // jumps or vibrato
    std::uint32_t seed = 0;
    LoopType loop = LoopType::None;
    bool from = false;
    bool reverse = false;
    bool fadeOut = false;
    Arg arg;
    std::function<void()> callback;
};

}  // namespace engine
