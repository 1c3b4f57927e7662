#pragma once

#include "platform/render/Picture.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The main menu's panels, music switch, links and exit. The consent panel
// shows until the player accepts it once; the back key opens the rate-us
// panel (the exit panel once the rating link was followed) and closes it
// again. One panel shows at a time: the back key opens none over another.
// The music switch silences every sound for the rest of the run.
class MainMenuButtons final : public engine::BehaviourOf<MainMenuButtons> {
public:
    TB_TYPE(MainMenuButtons)
    static void declare(engine::ClassDecl<MainMenuButtons>& d);

    // The music switch's ObjectNumber: what its next tap does.
    static constexpr int kSoundOff = 1;
    static constexpr int kSoundOn = 2;

    engine::ObjectRef ExistPanel;
    engine::ObjectRef RateUs;
    engine::ObjectRef GDPRPanel;
    // While true the back key closes panels instead of opening one.
    bool ispanel = false;
    engine::Picture soundon;
    engine::Picture soundoff;

    void start() override;
    void update() override;

    void ClosePanel();
    void SoundHandle(int no);
    void ExitApplication();
    void RateUsPanelOpen();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

private:
    bool panelShowing() const;
    void showSoundSwitch(const engine::Picture& picture, int nextAction, float volume);
};

}  // namespace game
