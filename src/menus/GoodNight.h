#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// The calm scene of the play-time break: the bistro has closed for the
// night, soft music plays and nothing is there for a child to tap or drag.
// A small grown-ups sign in its corner asks the grown-ups gate; past it the
// break is over, its counting starts again and the main menu comes back.
// The back key does nothing here.
class GoodNight final : public engine::BehaviourOf<GoodNight> {
public:
    TB_TYPE(GoodNight)
    static void declare(engine::ClassDecl<GoodNight>& d);

    static constexpr const char* kMenuScene = "MainMenu";

    void start() override;
    void onDestroy() override;
    // The grown-ups sign.
    void GrownUpGoesOn();
};

}  // namespace game
