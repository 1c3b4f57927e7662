#include "menus/GoodNight.h"

#include "frame/BgSoundController.h"
#include "frame/PlayBreak.h"
#include "frame/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/gate/LinkGate.h"
#include "platform/services/PrefStore.h"

namespace game {

void GoodNight::declare(engine::ClassDecl<GoodNight>& d) { d.method("GrownUpGoesOn", &GoodNight::GrownUpGoesOn); }

TB_REGISTER(GoodNight)

void GoodNight::start() {
    // Kept until a grown-up lets the child go on, also across runs.
    engine().prefs().setInt(prefkeys::BreakDue, 1);
    // The day's tune stops for the lullaby (a pause would be let go by the
    // gate as it leaves), and starts again with the menu.
    if (BgSoundController* keeper = BgSoundController::Instance().get()) {
        if (auto* music = keeper->object().findComponent<engine::SoundSource>()) music->stop();
    }
}

void GoodNight::onDestroy() {
    if (BgSoundController* keeper = BgSoundController::Instance().get()) {
        if (auto* music = keeper->object().findComponent<engine::SoundSource>(); music && !music->isPlaying())
            music->play();
    }
}

void GoodNight::GrownUpGoesOn() {
    engine::Engine& game = engine();
    game.linkGate().ask([&game] {
        if (PlayBreak* clock = PlayBreak::instance.get())
            clock->restart();
        else
            game.prefs().setInt(prefkeys::BreakDue, 0);
        game.loadScene(kMenuScene);
    });
}

}  // namespace game
