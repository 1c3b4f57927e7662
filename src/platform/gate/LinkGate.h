#pragma once

#include <functional>

#include "platform/gate/GrownUpsGate.h"
#include "platform/scene/Ref.h"

namespace engine {

class Engine;
class OverlayStage;

// Stands between the game and whatever is for grown-ups (every link that
// leaves the game, the grown-ups' corner): the grown-ups gate
// ("GrownUpsGate", a scene of its own) takes the screen with a new number
// each time. Only the right answer lets through; the close button, the back
// key and the gate's rest return to the game with nothing done. Wrong
// answers count across showings until the gate passes or rests, and a rest
// lasts its real seconds also while the gate is away: a child who closes
// and opens it again finds it still resting. Where the gate cannot show,
// nothing passes.
class LinkGate {
public:
    static constexpr const char* kSceneName = "GrownUpsGate";

    LinkGate(Engine& game, OverlayStage& overlay) : m_game(game), m_overlay(overlay) {}

    // False, with a log line, when the gate cannot show; passed never runs then.
    bool ask(std::function<void()> passed);
    bool showing() const { return gate() != nullptr; }
    // The gate, if it shows, lets nothing through when answered.
    void dropPendingLink() { m_open = {}; }
    // While it shows; null otherwise.
    GrownUpsGate* gate() const;
    // Real seconds of the game until the rest is over; 0 when not resting.
    double restLeft() const;

private:
    // After each of the gate's frames: counts its wrong answers and runs its rest.
    bool watch();

    Engine& m_game;
    OverlayStage& m_overlay;
    Ref<GrownUpsGate> m_gate;
    std::function<void()> m_open;
    GrownUpsGate::Outcome m_outcome = GrownUpsGate::Outcome::Waiting;
    int m_lastNumber = 0;
    int m_wrong = 0;       // since the last pass or rest
    int m_wrongSeen = 0;   // of the showing gate
    double m_restUntil = 0;
};

}  // namespace engine
