/*
 * Keeps a three-step loading indicator turning by letting each routine start its successor.
 */
#include "menus/LoadingEffect.h"

namespace game {

void LoadingEffect::declare(engine::ClassDecl<LoadingEffect>& d) {
    d.field("Obj", &LoadingEffect::Obj).method("Effect", &LoadingEffect::Effect).method("Reset", &LoadingEffect::Reset);
    declareBanner(d);
}

void LoadingEffect::start() { startRoutine(Effect()); }

engine::Routine LoadingEffect::Effect() {
    Obj[0]->setActive(true);
    co_await engine::waitSeconds(kFirstWait);
    Obj[1]->setActive(true);
    co_await engine::waitSeconds(kSecondWait);
    Obj[2]->setActive(true);
    co_await engine::waitSeconds(kThirdWait);
    Reset();
}

void LoadingEffect::Reset() {
    for (int i = 0; i < kCycleObjects; ++i) Obj[i]->setActive(false);
    startRoutine(Effect());
}

TB_REGISTER(LoadingEffect)

}  // namespace game
