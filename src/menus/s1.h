#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Ease.h"

namespace game {

// The title intro: the title "name" slides in and starts to bob, then the
// "play" and "rateus" buttons bounce in and start to swing; the screen leaves
// full-screen mode and the "bgsound" music starts unless it already plays.
// Every frame it asks for the landscape-left screen.
class s1 final : public engine::BehaviourOf<s1> {
public:
    TB_TYPE(s1)
    static void declare(engine::ClassDecl<s1>& d);

    static constexpr engine::Vec2 kTitleLanding{2.039622f, 1.154681f};
    static constexpr engine::Vec2 kPlayLanding{0.9414684f, 0.0425787f};
    static constexpr engine::Vec2 kRateUsLanding{2.335824f, -0.8807113f};
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kRateUsDelay = 0.1f;

    void start() override;
    void update() override;

    void StartMenuObjects();
    void nameefect();
    void btneffect();
    void play();
    void rateus();

private:
    void slideTo(const char* name, engine::Vec2 landing, engine::Ease ease, float delay, const char* onComplete);
};

}  // namespace game
