#include "platform/gate/GrownUpsGate.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/text/NumberWords.h"
#include "platform/text/Translate.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {
constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.6f;
}  // namespace

void GrownUpsGate::declare(ClassDecl<GrownUpsGate>& d) {
    d.field("question", &GrownUpsGate::question)
        .field("answers", &GrownUpsGate::answers)
        .field("panel", &GrownUpsGate::panel)
        .method("answer", &GrownUpsGate::answer)
        .method("close", &GrownUpsGate::close);
}

TB_REGISTER(GrownUpsGate)

void GrownUpsGate::start() {
    pickSum();
    dealAnswers();
    question->setText(questionOf(m_sum));
    if (panel) {
        TweenOptions pop;
        pop.ease = Ease::EaseOutBack;
        pop.time = kPopSeconds;
        engine().tweens().scaleFrom(*panel, pop.to(Vec3{kPopFrom, kPopFrom, 1}));
    }
}

std::string GrownUpsGate::questionOf(Sum sum) {
    return fillIn(tr("What is {first} plus {second}?"),
                  {{"first", numberInWords(sum.first)}, {"second", numberInWords(sum.second)}});
}

void GrownUpsGate::pickSum() {
    Random& random = engine().random();
    do {
        m_sum.first = random.range(kSmallestPart, kLargestPart + 1);
        m_sum.second = random.range(kSmallestPart, kLargestPart + 1);
    } while (m_sum == m_avoid);
}

void GrownUpsGate::dealAnswers() {
    Random& random = engine().random();
    const int right = m_sum.first + m_sum.second;
    // Wrong answers lie near the right one, so none gives itself away.
    std::vector<int> wrong;
    for (int n = std::max(10, right - 4); n <= std::min(19, right + 4); ++n)
        if (n != right) wrong.push_back(n);
    for (std::size_t i = wrong.size(); i > 1; --i)
        std::swap(wrong[i - 1], wrong[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    const std::size_t buttons = static_cast<std::size_t>(answers.size());
    m_numbers.assign(wrong.begin(), wrong.begin() + static_cast<long>(std::min(wrong.size(), buttons > 0 ? buttons - 1 : 0)));
    if (buttons > 0) m_numbers.insert(m_numbers.begin() + random.range(0, static_cast<int>(m_numbers.size()) + 1), right);
    for (long i = 0; i < answers.size(); ++i) {
        const bool dealt = i < static_cast<long>(m_numbers.size());
        answers[i]->setText(dealt ? std::to_string(m_numbers[static_cast<std::size_t>(i)]) : "");
    }
}

int GrownUpsGate::answerOn(int button) const {
    return button >= 0 && button < static_cast<int>(m_numbers.size()) ? m_numbers[static_cast<std::size_t>(button)] : -1;
}

void GrownUpsGate::answer(int button) {
    if (m_outcome != Outcome::Waiting) return;
    m_outcome = answerOn(button) == m_sum.first + m_sum.second ? Outcome::Passed : Outcome::Failed;
}

void GrownUpsGate::close() {
    if (m_outcome == Outcome::Waiting) m_outcome = Outcome::Closed;
}

void GrownUpsGate::update() {
    if (engine().input().backKeyDown()) close();
}

}  // namespace engine
