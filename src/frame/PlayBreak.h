#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace game {

// The play-time break a grown-up sets in the grown-ups' corner (off, 10, 20
// or 30 minutes). Its object lives for the whole run; every scene a run may
// start in carries a copy and only the first to wake is kept (it also puts
// the saved volumes in place then). It counts game time, which stands still
// while the game is paused, hidden or held by the gate or the video. When the
// time is up the dish under way is finished first: in a kitchen it waits,
// in the hall it waits until the served dish has been eaten; then the calm
// good-night scene follows, which only a grown-up past the gate leaves. A
// break that came stays until then, also into the next run.
class PlayBreak final : public engine::BehaviourOf<PlayBreak> {
public:
    TB_TYPE(PlayBreak)
    static void declare(engine::ClassDecl<PlayBreak>& d);

    static constexpr const char* kGoodNightScene = "GoodNight";
    // The hall is calm this long before the good night comes.
    static constexpr double kCalmSeconds = 1.5;

    static inline engine::Ref<PlayBreak> instance;

    // Seconds of play counted towards the break.
    double playedSeconds() const { return m_played; }
    bool due() const { return m_due; }
    // A grown-up has set the break anew or let the child play on: counting starts again.
    void restart();
    // While a grown-up is in the grown-ups' corner: no play is counted and the break waits.
    void setHeld(bool held) { m_held = held; }

    void awake() override;
    void update() override;

private:
    bool calm() const;

    double m_played = 0;
    double m_calmFor = 0;
    bool m_due = false;
    bool m_held = false;
};

}  // namespace game
