/*
 * Adds up frame time until the chosen minutes are reached, then loads the good-night scene once
 * calm has lasted long enough. Each update is in one of two stages: counting until the break is
 * due, or waiting for calm() to hold without a gap. The due mark is stored just before the scene
 * changes, and update() takes it up again from there in a later run.
 */
#include "frame/PlayBreak.h"

#include "frame/GrownUpsSettings.h"
#include "frame/KeptAcrossLoads.h"
#include "frame/PrefKeys.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/services/PrefStore.h"

namespace game {

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kHallScene = "Selection";
constexpr double kSecondsPerMinute = 60;
}  // namespace

void PlayBreak::declare(engine::ClassDecl<PlayBreak>&) {}

TB_REGISTER(PlayBreak)

void PlayBreak::awake() {
    if (!keepFirstAcrossLoads(*this, instance)) return;
    grownups::applySavedVolumes(engine());
}

void PlayBreak::restart() {
    m_played = 0;
    m_calmFor = 0;
    m_due = false;
    // The stored mark must go as well, or the next counting update would read it and make the
    // break due again.
    engine().prefs().setInt(prefkeys::BreakDue, 0);
}

bool PlayBreak::calm() const {
    const std::string& scene = engine().sceneName();
    if (scene == kMenuScene) return true;
    // A kitchen, the splash: the dish under way, or the way to the menu.
    if (scene != kHallScene) return false;
    // With no hall behaviour to ask, the hall does not count as calm.
    const LevelSelection* hall = LevelSelection::instance.get();
    return hall && !hall->servingUnderWay();
}

void PlayBreak::update() {
    engine::Engine& game = engine();
    if (m_held || game.sceneName() == kGoodNightScene) return;
    const int minutes = grownups::breakMinutes(game.prefs());
    if (!m_due && game.prefs().getInt(prefkeys::BreakDue, 0) != 0) m_due = true;
    if (!m_due) {
        if (minutes == 0) {
            // Switching the break off drops the time counted so far, so switching it on again
            // starts from zero.
            m_played = 0;
            return;
        }
        m_played += game.time().deltaTime;
        if (m_played < minutes * kSecondsPerMinute) return;
        m_due = true;
        engine::debugLog().write("Play-time break after " + std::to_string(minutes) + " minutes");
    }
    // One frame that is not calm sends the wait back to zero.
    m_calmFor = calm() ? m_calmFor + game.time().deltaTime : 0;
    if (m_calmFor < kCalmSeconds) return;
    m_calmFor = 0;
    // Kept, so that a game closed and started again comes back to it.
    game.prefs().setInt(prefkeys::BreakDue, 1);
    game.loadScene(kGoodNightScene);
}

}  // namespace game
