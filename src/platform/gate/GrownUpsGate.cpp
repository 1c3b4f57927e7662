/*
 * Runs one showing of a number puzzle: start draws a number and writes it in words, key collects
 * digits and shows them again, and kEnter compares the typed text with the number. The result is
 * only recorded in m_outcome, which leaves Waiting once and then stays; whoever watches the gate
 * reads it from there. A rest stops the keys but not close, so the back key still leaves.
 */
#include "platform/gate/GrownUpsGate.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/text/NumberWords.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {
constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.6f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeDegrees = 8.0f;
}  // namespace

bool gateNumberAllowed(int number) {
    if (number < GrownUpsGate::kSmallest || number > GrownUpsGate::kLargest) return false;
    // Splits the number into its digits: 347 gives 3, 4 and 7 and is allowed, 343 has 3 twice and
    // is not.
    const int a = number / 100, b = number / 10 % 10, c = number % 10;
    return a != b && b != c && a != c;
}

void GrownUpsGate::declare(ClassDecl<GrownUpsGate>& d) {
    d.field("question", &GrownUpsGate::question)
        .field("entry", &GrownUpsGate::entry)
        .field("panel", &GrownUpsGate::panel)
        .field("asking", &GrownUpsGate::asking)
        .field("resting", &GrownUpsGate::resting)
        .method("key", &GrownUpsGate::key)
        .method("close", &GrownUpsGate::close);
}

TB_REGISTER(GrownUpsGate)

void GrownUpsGate::start() {
    pickNumber();
    question->setText(numberInWords(m_number));
    showEntry();
    if (resting) resting->setActive(false);
    if (m_startResting) rest();
    if (panel) {
        TweenOptions pop;
        pop.ease = Ease::EaseOutBack;
        pop.time = kPopSeconds;
        engine().tweens().scaleFrom(*panel, pop.to(Vec3{kPopFrom, kPopFrom, 1}));
    }
}

void GrownUpsGate::pickNumber() {
    Random& random = engine().random();
    do {
        // range leaves out its upper end, so the + 1 lets kLargest be drawn. m_avoid starts at 0,
        // which no draw can equal, so by default nothing is avoided.
        m_number = random.range(kSmallest, kLargest + 1);
    } while (!gateNumberAllowed(m_number) || m_number == m_avoid);
}

void GrownUpsGate::showEntry() {
    // Empty places show how many digits the answer has.
    std::string shown;
    // With 3 and 4 typed this shows "3 4 _"; past three digits the row grows, so surplus digits
    // stay visible.
    for (std::size_t i = 0; i < std::max<std::size_t>(3, m_typed.size()); ++i) {
        if (i) shown += ' ';
        shown += i < m_typed.size() ? m_typed[i] : '_';
    }
    entry->setText(shown);
}

void GrownUpsGate::key(int key) {
    if (m_outcome != Outcome::Waiting || m_resting) return;
    if (key >= 0 && key <= 9) {
        if (m_typed.size() < kLongestEntry) m_typed += static_cast<char>('0' + key);
    } else if (key == kDelete) {
        if (!m_typed.empty()) m_typed.pop_back();
    } else if (key == kEnter) {
        answer();
    }
    showEntry();
}

void GrownUpsGate::answer() {
    // Nothing typed is no answer.
    if (m_typed.empty()) return;
    // Text is compared, so a fourth digit makes the answer wrong even when the first three fit.
    if (m_typed == std::to_string(m_number)) {
        m_outcome = Outcome::Passed;
        return;
    }
    ++m_wrong;
    m_typed.clear();
    // The empty places wobble: not that one.
    engine().tweens().punchRotation(entry->object(), Vec3{0, 0, kShakeDegrees}, kShakeSeconds);
}

void GrownUpsGate::rest() {
    m_resting = true;
    m_typed.clear();
    if (asking) asking->setActive(false);
    if (resting) resting->setActive(true);
}

void GrownUpsGate::endRest() {
    if (m_outcome == Outcome::Waiting) m_outcome = Outcome::Rested;
}

void GrownUpsGate::close() {
    if (m_outcome == Outcome::Waiting) m_outcome = Outcome::Closed;
}

void GrownUpsGate::update() {
    if (engine().input().backKeyDown()) close();
}

}  // namespace engine
