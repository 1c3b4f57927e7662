#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/CycleTrack.h"
#include "platform/render/FrameTrack.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"

namespace engine {

// Plays named clips on game time. A clip is the set of FrameTrack and
// CycleTrack components on the animator's object whose `clip` field names
// it, so a scene file describes clips with ordinary fields:
//
//   "Animator":   {"clip": "eat"}
//   "FrameTrack": {"clip": "eat", "target": "Face", "pictures": ["chew1", "chew2"],
//                  "times": [0, 0.25], "length": 0.5}
//   "CycleTrack": {"clip": "eat", "target": "Face/Spoon", "motion": 0, "period": 0.5, "amplitude": 12}
//
// When the animator wakes it binds the tracks of every clip and remembers
// the default pose: each animated property as it is then. Tracks are bound
// once, so code that builds an animated object adds the tracks first.
//
// Disabled, the animator is frozen: nothing moves, nothing is put back.
// Enabled again, it plays its clip from the start. resetToDefaultPose() puts
// every animated property back and starts the clip over; playing another
// clip puts the pose back first, too.
class Animator final : public ComponentOf<Animator> {
public:
    TB_TYPE(Animator)
    static void declare(ClassDecl<Animator>& d);

    std::string clip;  // played when first enabled, with playOnAwake
    float speed = 1;   // clip seconds per game second; below 0 counts as 0
    bool playOnAwake = true;

    // An unknown name writes one log line and changes nothing.
    void play(std::string_view name);
    void resetToDefaultPose();
    bool isPlaying() const { return !m_state->current.empty(); }
    const std::string& currentClip() const { return m_state->current; }
    double clipTime() const { return m_state->time; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    struct BoundFrames {
        Ref<FrameTrack> track;
        Ref<Sprite> sprite;
        Picture rest;
    };
    struct BoundCycle {
        Ref<CycleTrack> track;
        ObjectRef target;
        CycleMotion motion;
        Vec3 rest;  // the whole property the motion moves
    };
    struct State {
        std::vector<BoundFrames> frames;
        std::vector<BoundCycle> cycles;
        std::string current;
        double time = 0;
        bool enabledBefore = false;
    };

    void bindTracks();
    bool hasClip(std::string_view name) const;
    void restart(std::string_view name);
    void apply();
    void reportTrack(const std::string& clipName, const char* kind, const std::string& problem) const;

    FreshOnCopy<State> m_state;
};

}  // namespace engine
