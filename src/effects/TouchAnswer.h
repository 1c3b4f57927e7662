#pragma once

#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenSystem.h"

namespace game {

// Every picture on the screen answers a tap. A tap that a switched-on button
// or a drag handle takes is theirs; any other tap on a picture gives the thing
// it belongs to a little wobble and a sound, and a thing whose button is off
// (its turn has not come, or it is spent) a small shake of the head with a
// softer sound, "not yet". Nothing else happens: never a step. A press that
// slides away or scrolls, and taps near the bottom edge, where a resting hand
// touches, get no answer. A thing that is already moving, or that a drag
// handle carries, only sounds: its own motion is left alone.
//
// The thing is the tapped picture's object, or the whole it belongs to: its
// parents up to the first that has neither a picture nor a touch area. The
// backdrop (a picture as large as most of the screen) and the overlay are no
// things. One per scene.
class TouchAnswer final : public engine::BehaviourOf<TouchAnswer> {
public:
    TB_TYPE(TouchAnswer)
    static void declare(engine::ClassDecl<TouchAnswer>& d);

    static constexpr float kSeconds = 0.4f;
    static constexpr engine::Vec3 kWobble = {0.12f, -0.08f, 0};
    static constexpr float kNotYetDegrees = 6;
    // A picture at least this share of the screen is the backdrop.
    static constexpr float kBackdropShare = 0.5f;
    // Fainter than this is not seen.
    static constexpr float kLeastAlpha = 0.15f;
    // The screen's bottom share that takes no taps.
    static constexpr float kRestingHandShare = 0.05f;

    engine::SoundClip answerSound{"pop"};
    engine::SoundClip notYetSound{"not-yet"};

    struct Answerer {
        engine::ObjectRef thing;
        bool notYet = false;
    };
    // Who answers a tap at this screen point: nobody when a button or a drag
    // takes it, or when no thing's picture is there.
    Answerer answererAt(engine::Vec2 screen) const;
    // The picture drawn on top at a screen point, backdrops left out.
    static const engine::Object* pictureAt(engine::Engine& eng, engine::Vec2 screen);

    void start() override;
    void update() override;

private:
    struct Press {
        int finger;
        engine::Vec2 at;
        Answerer answerer;
    };
    struct Motion {
        engine::ObjectRef thing;
        engine::TweenRef tween;
        engine::Vec3 restScale, restRotation;
    };

    void pressed(int finger, engine::Vec2 at);
    void released(int finger, engine::Vec2 at);
    void answer(const Answerer& answerer);

    std::vector<Press> m_presses;
    std::vector<Motion> m_motions;
};

}  // namespace game
