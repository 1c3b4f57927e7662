#pragma once

#include <functional>

#include "platform/gate/GrownUpsGate.h"
#include "platform/scene/Ref.h"

namespace engine {

class Engine;
class OverlayStage;

// Stands between the game and every link that leaves it: before a link
// opens, the grown-ups gate ("GrownUpsGate", a scene of its own) takes the
// screen with a new question each time. Only the right answer opens the
// link; a wrong one, the close button or the back key return to the game
// with nothing opened. Where the gate cannot show, the link stays closed.
class LinkGate {
public:
    static constexpr const char* kSceneName = "GrownUpsGate";

    LinkGate(Engine& game, OverlayStage& overlay) : m_game(game), m_overlay(overlay) {}

    // False, with a log line, when the gate cannot show; open never runs then.
    bool ask(std::function<void()> open);
    bool showing() const { return gate() != nullptr; }
    // The gate, if it shows, opens nothing when answered.
    void dropPendingLink() { m_open = {}; }
    // While it shows; null otherwise.
    GrownUpsGate* gate() const;

private:
    Engine& m_game;
    OverlayStage& m_overlay;
    Ref<GrownUpsGate> m_gate;
    std::function<void()> m_open;
    GrownUpsGate::Outcome m_outcome = GrownUpsGate::Outcome::Waiting;
    GrownUpsGate::Sum m_lastSum;
};

}  // namespace engine
