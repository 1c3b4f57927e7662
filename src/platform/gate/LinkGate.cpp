/*
 * Opens the gate as an overlay and remembers, between showings, the last number, the wrong answers
 * and the end of a rest. ask stores the callback, watch copies the gate's outcome frame by frame,
 * and the overlay's end runs the callback if that copy says Passed. A rest is kept as a moment of
 * real time, so it runs out without a gate on screen.
 */
#include "platform/gate/LinkGate.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/scene/Scene.h"

namespace engine {

double LinkGate::restLeft() const {
    const double left = m_restUntil - m_game.time().realTime;
    return left > 0 ? left : 0;
}

bool LinkGate::watch() {
    GrownUpsGate* gate = m_gate.get();
    if (!gate) return false;
    m_outcome = gate->outcome();
    m_lastNumber = gate->number();
    // wrongAnswers is a running total for the showing, so only its growth since the last look is
    // added. Two wrong answers before closing and one after reopening make three, and the rest
    // begins.
    m_wrong += gate->wrongAnswers() - m_wrongSeen;
    m_wrongSeen = gate->wrongAnswers();
    if (m_outcome == GrownUpsGate::Outcome::Passed) m_wrong = 0;
    if (!gate->isResting() && m_wrong >= GrownUpsGate::kTriesBeforeRest) {
        m_wrong = 0;
        m_restUntil = m_game.time().realTime + GrownUpsGate::kRestSeconds;
        gate->rest();
    }
    if (gate->isResting() && restLeft() <= 0) {
        gate->endRest();
        m_outcome = gate->outcome();
    }
    return m_outcome == GrownUpsGate::Outcome::Waiting;
}

bool LinkGate::ask(std::function<void()> passed) {
    OverlayStage::Overlay overlay;
    overlay.scene = kSceneName;
    // A new number each time, the same in every replay of a run.
    overlay.seed = m_game.random().next();
    // Read after each frame: once the gate ends its scene is gone.
    overlay.afterFrame = [this](Engine&) { return watch(); };
    overlay.onEnded = [this] {
        // Both members are emptied before the callback runs, so a callback that calls ask again
        // keeps the new ones.
        auto open = std::move(m_open);
        m_open = {};
        m_gate = {};
        if (m_outcome == GrownUpsGate::Outcome::Passed && open) open();
    };
    if (!m_overlay.open(std::move(overlay))) {
        debugLog().write("The grown-ups gate cannot show, so what it guards stays closed");
        return false;
    }
    GrownUpsGate* gate = m_overlay.runner<GrownUpsGate>("what it guards stays closed");
    if (!gate) return false;
    gate->avoid(m_lastNumber);
    if (restLeft() > 0) gate->startResting();
    m_gate = Ref<GrownUpsGate>(gate);
    m_outcome = GrownUpsGate::Outcome::Waiting;
    m_wrongSeen = 0;
    m_open = std::move(passed);
    // The number is drawn when the gate starts, in its first frame.
    return true;
}

GrownUpsGate* LinkGate::gate() const { return m_overlay.showing() ? m_gate.get() : nullptr; }

}  // namespace engine
