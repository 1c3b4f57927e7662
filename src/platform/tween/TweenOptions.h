#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/reflect/Arg.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { None = 0, Loop = 1, PingPong = 2 };
constexpr int enumValueCount(LoopType) { return 3; }

// The named options of a property tween. Axes left unset keep their value.
struct TweenOptions {
    std::optional<float> x, y, z;
    float time = 1;
    // Units (or degrees, for rotations) per second; replaces time when set.
    std::optional<float> speed;
    float delay = 0;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    bool local = false;
    // Called by name at the end of every pass; "" calls nothing. The
    // receiver defaults to the tweened object.
    std::string onComplete;
    ObjectRef onCompleteTarget;
    Arg onCompleteArg;

    TweenOptions& to(Vec3 v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    TweenOptions& toXY(float tx, float ty) {
        x = tx;
        y = ty;
        return *this;
    }
    TweenOptions& toZ(float tz) {
        z = tz;
        return *this;
    }
    TweenOptions& over(float seconds) {
        time = seconds;
        return *this;
    }
    TweenOptions& eased(Ease e) {
        ease = e;
        return *this;
    }
    // The receiver of the completion, and the method it gets ("" for none).
    TweenOptions& completing(ObjectRef target, std::string method = {}) {
        onCompleteTarget = target;
        onComplete = std::move(method);
        return *this;
    }
};

}  // namespace engine
