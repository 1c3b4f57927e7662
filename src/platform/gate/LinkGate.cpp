#include "platform/gate/LinkGate.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/scene/Scene.h"

namespace engine {

bool LinkGate::ask(std::function<void()> open) {
    OverlayStage::Overlay overlay;
    overlay.scene = kSceneName;
    // A new question each time, the same in every replay of a run.
    overlay.seed = m_game.random().next();
    // Read after each frame: once the gate ends its scene is gone.
    overlay.afterFrame = [this](Engine&) {
        if (!m_gate) return false;
        m_outcome = m_gate->outcome();
        m_lastSum = m_gate->sum();
        return m_outcome == GrownUpsGate::Outcome::Waiting;
    };
    overlay.onEnded = [this] {
        auto openLink = std::move(m_open);
        m_open = {};
        m_gate = {};
        if (m_outcome == GrownUpsGate::Outcome::Passed && openLink) openLink();
    };
    if (!m_overlay.open(std::move(overlay))) {
        debugLog().write("The grown-ups gate cannot show, so the link stays closed");
        return false;
    }
    GrownUpsGate* gate = m_overlay.runner<GrownUpsGate>("the link stays closed");
    if (!gate) return false;
    gate->avoid(m_lastSum);
    m_gate = Ref<GrownUpsGate>(gate);
    m_outcome = GrownUpsGate::Outcome::Waiting;
    m_open = std::move(open);
    // The sum is drawn when the gate starts, in its first frame.
    return true;
}

GrownUpsGate* LinkGate::gate() const { return m_overlay.showing() ? m_gate.get() : nullptr; }

}  // namespace engine
