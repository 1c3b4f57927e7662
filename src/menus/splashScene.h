#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The first scene: fills the "bar" in 4 seconds and, on its own clock,
// loads the next scene after TimeToLoadNext seconds, full bar or not. In
// development builds it can wipe the preference store before anything reads it.
class splashScene final : public engine::BehaviourOf<splashScene> {
public:
    TB_TYPE(splashScene)
    static void declare(engine::ClassDecl<splashScene>& d);

    static constexpr float kBarFillSeconds = 4.0f;
    // Loaded when NextSceneName is unset.
    static constexpr int kFallbackBuildIndex = 1;

    float TimeToLoadNext = 0;
    // Empty stands for unset.
    std::string NextSceneName;
    bool PrefsDeleteAll = false;

    void start() override;

    engine::Routine NextScene();
    void LoadingControllerBar();
};

}  // namespace game
