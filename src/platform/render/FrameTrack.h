#pragma once

#include <string>

#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"

namespace engine {

// One track of an animator clip (see Animator): shows pictures on a Sprite,
// each from its time on. Placed beside the Animator on the same object.
class FrameTrack final : public ComponentOf<FrameTrack> {
public:
    TB_TYPE(FrameTrack)
    static void declare(ClassDecl<FrameTrack>& d);

    std::string clip;    // the clip this track belongs to
    std::string target;  // path of the Sprite's object below the animator's; "" is its own object
    Array<Picture> pictures;
    Array<float> times;  // seconds from the clip start at which each picture shows, ascending
    // Above 0 the track starts over every length seconds; 0 holds the last picture.
    float length = 0;

    // The picture at clip time t, or null before the first time.
    const Picture* pictureAt(double t) const;
    // What keeps the track from playing, or "" when it can.
    std::string problem() const;
};

}  // namespace engine
