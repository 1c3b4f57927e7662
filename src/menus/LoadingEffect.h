#pragma once

#include "frame/BannerTrio.h"
#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"

namespace game {

// A loading indicator: the three objects of Obj show one after another, then
// vanish together, over and over. A new cycle shows the first object again in
// the same frame that hides it, so the first one never blinks. It also
// carries the plain scene-completion banner (endscene, NextEffect, OnClickNext).
class LoadingEffect final : public PlainBannerOf<LoadingEffect> {
public:
    TB_TYPE(LoadingEffect)
    static void declare(engine::ClassDecl<LoadingEffect>& d);

    static constexpr int kCycleObjects = 3;
    // How long each object shows before the next step of the cycle.
    static constexpr float kFirstWait = 0.2f;
    static constexpr float kSecondWait = 0.4f;
    static constexpr float kThirdWait = 0.6f;

    engine::Array<engine::ObjectRef> Obj;

    void start() override;

    engine::Routine Effect();
    void Reset();
};

}  // namespace game
