#pragma once

#include "frame/CompletionBanner.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/scene/Behaviour.h"

// Gives a behaviour class the banner's three operations under their scene
// names, endscene, NextEffect and OnClickNext. The class derives from one of
// the two forms below and calls declareBanner(d) in its own declare. Base lets
// a class that also has another shared base put that one underneath; it must
// be a behaviour base of T (engine::BehaviourOf<T> or one built on it).
namespace game {

// The plain form: the button sways once it has arrived, and its tap keeps
// the current scene.
template <class T, class Base = engine::BehaviourOf<T>>
class PlainBannerOf : public Base {
public:
    void endscene() { banner::bringNextIn(*this, banner::kSwayCompletion); }
    void NextEffect() { banner::swayNext(*this); }
    void OnClickNext() { banner::stayInScene(*this); }

    static void declareBanner(engine::ClassDecl<T>& d) {
        d.method("endscene", &PlainBannerOf::endscene)
            .method("NextEffect", &PlainBannerOf::NextEffect)
            .method("OnClickNext", &PlainBannerOf::OnClickNext);
    }
};

// The cooking levels' form: the slide ends without a call, so the button
// stays still, and its tap (a timed routine) returns to the hall.
template <class T, class Base = engine::BehaviourOf<T>>
class LevelBannerOf : public Base {
public:
    void endscene() { banner::bringNextIn(*this, ""); }
    void NextEffect() { banner::swayNext(*this); }
    engine::Routine OnClickNext() { return banner::returnToHall(*this); }

    static void declareBanner(engine::ClassDecl<T>& d) {
        d.method("endscene", &LevelBannerOf::endscene)
            .method("NextEffect", &LevelBannerOf::NextEffect)
            .method("OnClickNext", &LevelBannerOf::OnClickNext);
    }
};

}  // namespace game
