/*
 * Plays the title intro as a chain of tweens, where the last slide of one stage names the method
 * that begins the next. StartMenuObjects brings the title, nameefect the two buttons, and
 * btneffect sets the buttons swinging. After that, play leads on to the next scene.
 */
#include "menus/s1.h"

#include "effects/LeftArrowEffect.h"
#include "effects/niddle.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/NamedLookup.h"
#include "platform/services/AppServices.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void s1::declare(engine::ClassDecl<s1>& d) {
    d.method("StartMenuObjects", &s1::StartMenuObjects)
        .method("nameefect", &s1::nameefect)
        .method("btneffect", &s1::btneffect)
        .method("play", &s1::play)
        .method("rateus", &s1::rateus);
}

void s1::start() {
    engine().app().setFullScreen(false);
    StartMenuObjects();
    const auto music = engine::componentOfNamed<engine::SoundSource>(engine().scene(), "bgsound");
    // Music that is already running is left to go on; play is called only when it is silent.
    if (!music->isPlaying()) music->play();
}

// The scene must hold an object called name, and onComplete must be one of the names given in
// declare, or empty for no call.
void s1::slideTo(const char* name, engine::Vec2 landing, engine::Ease ease, float delay, const char* onComplete) {
    engine::TweenOptions options = engine::TweenOptions{}
                                       .toXY(landing.x, landing.y)
                                       .over(kSlideSeconds)
                                       .eased(ease)
                                       .completing(objectRef(), onComplete);
    options.delay = delay;
    engine().tweens().moveTo(*engine::namedObject(engine().scene(), name), options);
}

void s1::update() { engine().app().setOrientation(engine::Orientation::Landscape); }

void s1::StartMenuObjects() { slideTo("name", kTitleLanding, engine::Ease::EaseOutBack, 0, "nameefect"); }

void s1::nameefect() {
    engine::namedObject(engine().scene(), "name")->addComponent<LeftArrowEffect>();
    slideTo("play", kPlayLanding, engine::Ease::EaseOutBounce, 0, "");
    // Starts 0.1 s after "play" and takes as long, so it lands last, at 1.1 s; its completion
    // therefore means both buttons have arrived.
    slideTo("rateus", kRateUsLanding, engine::Ease::EaseOutBounce, kRateUsDelay, "btneffect");
}

void s1::btneffect() {
    // The swing is added only now, once neither button is being moved by its slide any more.
    engine::namedObject(engine().scene(), "play")->addComponent<niddle>();
    engine::namedObject(engine().scene(), "rateus")->addComponent<niddle>();
}

void s1::play() { engine().loadScene("Scene7"); }

// The title screen's rating button was never given an action.
void s1::rateus() {}

TB_REGISTER(s1)

}  // namespace game
