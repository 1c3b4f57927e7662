/*
 * Holds the shared steps of the cooking levels as free functions that work on the owner's engine
 * and scene. The longer ones are routines that start tweens and then wait, so their timing comes
 * from the waits and not from the tweens' ends. A choice grid comes in through bringGridIn and
 * leaves through sendGridAway, which rest on growButtons and shrinkButtons. The offer functions
 * open a player's step, and takeSwitch closes a switch step by clearing the tap state that
 * offerSwitch set.
 */
#include "levels/LevelFrame.h"

#include "coins/ScoreHandling.h"
#include "effects/IdleHint.h"
#include "effects/SimpleScale.h"
#include "frame/Cheer.h"
#include "frame/CompletionBanner.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/VoiceLine.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/NamedLookup.h"
#include "platform/scene/Object.h"
#include "platform/services/PrefStore.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace game::level {

namespace {

void playItemTick(engine::Engine& eng) { engine::componentOfNamed<engine::SoundSource>(eng.scene(), "item")->play(); }

// Used both ways: y is -2.44 to bring the grid up and -5 to send it off, with x held at 0.
engine::TweenOptions gridMove(engine::Behaviour& owner, float y, std::string completion) {
    return engine::TweenOptions{}
        .toXY(kGridUpX, y)
        .over(kGridSeconds)
        .eased(engine::Ease::Linear)
        .completing(owner.objectRef(), std::move(completion));
}

engine::TweenOptions buttonScale(engine::Behaviour& owner, float size, float seconds, engine::Ease ease) {
    return engine::TweenOptions{}.toXY(size, size).over(seconds).eased(ease).completing(owner.objectRef());
}

}  // namespace

// The overlay comes on at 0.2 s and the first button at 1.2 s, just after the grid's 1 s move has
// ended. The values are held by reference across the waits, so they must outlive the routine, as a
// level's static kLevel does.
engine::Routine bringGridIn(engine::Behaviour& owner, const LevelValues& values, engine::ObjectRef grid,
                            engine::ObjectRef layer, std::function<bool()> choiceTaken) {
    engine::Engine& eng = owner.engine();
    eng.tweens().moveTo(*grid, gridMove(owner, kGridUpY, ""));
    co_await engine::waitSeconds(kLayerDelaySeconds);
    layer->setActive(true);
    co_await engine::waitSeconds(kFirstButtonDelaySeconds);
    co_await growButtons(owner, grid, values.gridButtonScale, kButtonIntervalSeconds, true, std::move(choiceTaken));
}

// Growing takes 1 s, so with a 0.5 s interval two buttons grow at once. The stop test comes before
// each button: one already growing finishes, and its tick still sounds.
engine::Routine growButtons(engine::Behaviour& owner, engine::ObjectRef parent, float size, float intervalSeconds,
                            bool enableEach, std::function<bool()> stopped) {
    engine::Engine& eng = owner.engine();
    // The count is read again each time: the buttons may change meanwhile.
    for (int i = 0; parent && i < parent->childCount() && !(stopped && stopped()); ++i) {
        engine::Object& button = *parent->child(i);
        eng.tweens().scaleTo(button, buttonScale(owner, size, kButtonGrowSeconds, engine::Ease::Spring));
        if (enableEach) {
            setTapEnabled(button, true);
            IdleHint::offer(button);
        }
        co_await engine::waitSeconds(intervalSeconds);
        playItemTick(eng);
    }
}

// With firstIndex 6, seven buttons go in 7 x 0.3 = 2.1 s, while a grid of six is left untouched
// because child 6 does not exist.
engine::Routine shrinkButtons(engine::Behaviour& owner, engine::ObjectRef parent, int firstIndex,
                              const char* indexLog) {
    engine::Engine& eng = owner.engine();
    // An index past the last child ends the hiding at once.
    for (int i = firstIndex; parent && i >= 0 && i < parent->childCount(); --i) {
        if (indexLog) engine::debugLog().write(indexLog + std::to_string(i));
        engine::Object& button = *parent->child(i);
        eng.tweens().scaleTo(button, buttonScale(owner, 0, kButtonShrinkSeconds, engine::Ease::EaseInBack));
        setTapEnabled(button, false);
        co_await engine::waitSeconds(kHideIntervalSeconds);
        playItemTick(eng);
    }
}

void storeChoice(engine::Behaviour& owner, const LevelValues& values, int no) {
    if (values.choiceKey) owner.engine().prefs().setInt(values.choiceKey, no);
}

engine::Routine sendGridAway(engine::Behaviour& owner, const LevelValues& values, engine::ObjectRef grid,
                             engine::ObjectRef layer, std::string completion) {
    // An index past the last child ends the hiding at once: the buttons stay
    // up and enabled as the grid leaves.
    co_await shrinkButtons(owner, grid, values.firstHideIndex);
    // Each shrink lasts 1 s but the loop waits only 0.3 s after the last, so with a short pause
    // here the grid leaves while the final buttons are still shrinking.
    co_await engine::waitSeconds(values.afterHideSeconds);
    layer->setActive(false);
    owner.engine().tweens().moveTo(*grid, gridMove(owner, kGridAwayY, std::move(completion)));
}

engine::Routine ringBell(engine::Behaviour& owner, const LevelValues& values,
                         std::optional<engine::ObjectRef> coinOrigin) {
    engine::Engine& eng = owner.engine();
    co_await engine::waitSeconds(values.bellWaitSeconds);
    if (values.logsSceneComplete) engine::debugLog().write("SceneComplete");
    // Without an origin no coins are added at all; the bell and the celebration still come.
    if (coinOrigin) ScoreHandling::instance->AddScore(kDishCoins, *coinOrigin);
    const engine::ObjectRef bell = engine::namedObject(eng.scene(), "BellParent");
    eng.tweens().localJump(*bell, values.bellEnd, kBellJumpPower, kBellJumps, kBellJumpSeconds);
    IdleHint::offer(*bell);
    // The celebration starts 0.8 s into the bell's 1 s jump, shortly before it lands.
    co_await engine::waitSeconds(kCelebrationDelaySeconds);
    engine::componentOfNamed<engine::ParticleEmitter>(eng.scene(), "sceneend")->play();
    playCheer(eng);
    playVoiceLine(eng);
}

// One emitter serves all finished steps, so it is moved to the spot before it plays.
void burstAt(engine::Scene& scene, const engine::Object& where) {
    const engine::ObjectRef burst = engine::namedObject(scene, "taskcomplt");
    burst->setPosition(where.position());
    burst->getComponent<engine::ParticleEmitter>()->play();
}

void abandonOrder(engine::Behaviour& owner) {
    GameManager::Instance().ActiveChars = 0;
    owner.engine().loadScene(banner::kHallScene);
}

void offerSwitch(engine::Scene& scene, const char* name) {
    const engine::ObjectRef button = engine::namedObject(scene, name);
    setTapEnabled(*button, true);
    button->addComponent<SimpleScale>();
    IdleHint::offer(*button);
}

// The tap state is tested before it is cleared, which lets exactly one caller through for each
// offerSwitch.
bool takeSwitch(engine::Scene& scene, const char* name) {
    const engine::ObjectRef button = engine::namedObject(scene, name);
    if (!tapEnabled(*button)) return false;
    setTapEnabled(*button, false);
    // Ends the pulse by stopping the button's tweens; the SimpleScale component stays on the
    // button.
    engine::Engine::current().tweens().stop(*button);
    return true;
}

// Meant to be called once per thing, since each call adds both components again.
void offerDrag(engine::Object& thing) {
    thing.addComponent<dg>();
    thing.addComponent<SimpleScale>();
    IdleHint::offer(thing);
}

}  // namespace game::level
