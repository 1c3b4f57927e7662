#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

enum class CueAction {
    Move = 0,    // local position to `to`, over `time`, with `ease`
    Scale = 1,   // local scale to `to`
    Rotate = 2,  // local rotation about z to to.z degrees
    Fade = 3,    // its sprite's alpha to to.x
    Show = 4,    // activates it
    Hide = 5,    // deactivates it
    Play = 6,    // its particles, its sound, or its animator's `clip`
    Jump = 7,    // hops to `to` in local space, to.z kept; `power` high, `jumps` times
    Stop = 8,    // its particles and its sound
};
constexpr int enumValueCount(CueAction) { return 9; }

// One step of a scripted scene, such as a cartoon: `at` seconds after the cue
// starts (game time) it does its action once to `target` (its own object when
// empty). Cues sit on an object that stays active, since an inactive one keeps
// no time; an object may carry any number of them.
class TimedCue final : public ComponentOf<TimedCue> {
public:
    TB_TYPE(TimedCue)
    static void declare(ClassDecl<TimedCue>& d);

    float at = 0;
    ObjectRef target;
    CueAction action = CueAction::Move;
    Vec3 to;
    float time = 0.5f;
    std::string ease = "easeOutQuad";  // a curve by name; an unknown one is reported and runs linear
    float power = 1;
    int jumps = 1;
    std::string clip;

    bool done() const { return m_done; }

    void update() override;

private:
    void fire();

    double m_elapsed = 0;
    bool m_done = false;
};

}  // namespace engine
