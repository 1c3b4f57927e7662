#pragma once

#include <string>

#include "platform/reflect/ClassDecl.h"

namespace engine {

enum class CycleMotion {
    Wobble = 0,  // rotation about z, amplitude in degrees
    Squash = 1,  // scale x by 1 + v and y by 1 - v, amplitude a fraction
    Bob = 2,     // local position y, amplitude in local units
};
constexpr int enumValueCount(CycleMotion) { return 3; }

// One track of an animator clip (see Animator): an endless sine cycle of one
// transform property around its default pose, v = amplitude x
// sin(2 pi (t / period + phase)). Placed beside the Animator on the same object.
class CycleTrack final : public ComponentOf<CycleTrack> {
public:
    TB_TYPE(CycleTrack)
    static void declare(ClassDecl<CycleTrack>& d);

    std::string clip;    // the clip this track belongs to
    std::string target;  // path of the moved object below the animator's; "" is its own object
    CycleMotion motion = CycleMotion::Wobble;
    float period = 1;  // seconds
    float amplitude = 0;
    float phase = 0;  // fraction of a period at clip time 0

    float offsetAt(double t) const;
    // What keeps the track from playing, or "" when it can.
    std::string problem() const;
};

}  // namespace engine
