/*
 * Runs a timed scene load and a bar-filling tween side by side, both set off in start. Neither
 * waits for the other: with TimeToLoadNext at 2 the scene is asked for while the 4-second fill is
 * still going.
 */
#include "menus/splashScene.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NamedLookup.h"
#include "platform/services/PrefStore.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void splashScene::declare(engine::ClassDecl<splashScene>& d) {
    d.field("TimeToLoadNext", &splashScene::TimeToLoadNext)
        .field("NextSceneName", &splashScene::NextSceneName)
        .field("PrefsDeleteAll", &splashScene::PrefsDeleteAll)
        .method("NextScene", &splashScene::NextScene)
        .method("LoadingControllerBar", &splashScene::LoadingControllerBar);
}

void splashScene::start() {
    if (PrefsDeleteAll) {
        engine::debugLog().write("All preferences deleted");
        engine().prefs().deleteAll();
    }
    startRoutine(NextScene());
    LoadingControllerBar();
}

engine::Routine splashScene::NextScene() {
    co_await engine::waitSeconds(TimeToLoadNext);
    // Without a name the load goes by build position, and 1 is the second scene in the list. A
    // scene the engine cannot find leaves this one on screen with a line in the log.
    if (!NextSceneName.empty())
        engine().loadScene(NextSceneName);
    else
        engine().loadScene(kFallbackBuildIndex);
}

void splashScene::LoadingControllerBar() {
    const auto bar = engine::componentOfNamed<engine::FilledImage>(engine().scene(), "bar");
    engine().tweens().fill(*bar, 1, kBarFillSeconds);
}

TB_REGISTER(splashScene)

}  // namespace game
