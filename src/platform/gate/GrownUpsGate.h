#pragma once

#include <string>

#include "platform/reflect/ClassDecl.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Array.h"

namespace engine {

// A sum in words for a grown-up, such as "What is seven plus eight?" (in the
// reader's language, its number words from the catalogue), with
// the answer among the numbers on the answer buttons (StageButtons calling
// "answer" with their index) and a close button (calling "close"). A young
// child can neither read the words nor add them; a wrong answer, the close
// button and the back key all leave without passing.
class GrownUpsGate final : public ComponentOf<GrownUpsGate> {
public:
    TB_TYPE(GrownUpsGate)
    static void declare(ClassDecl<GrownUpsGate>& d);

    enum class Outcome { Waiting, Passed, Failed, Closed };
    struct Sum {
        int first = 0, second = 0;
        friend bool operator==(const Sum&, const Sum&) = default;
    };
    // Both parts of a sum come from here, so every answer has two digits.
    static constexpr int kSmallestPart = 6;
    static constexpr int kLargestPart = 9;

    Ref<TextLabel> question;
    Array<Ref<TextLabel>> answers;
    // Pops in when the gate opens.
    ObjectRef panel;

    // Asks something other than this (the question asked last time).
    void avoid(Sum sum) { m_avoid = sum; }
    const Sum& sum() const { return m_sum; }
    // The question of a sum in the reading language.
    static std::string questionOf(Sum sum);
    int answerOn(int button) const;
    Outcome outcome() const { return m_outcome; }

    void answer(int button);
    void close();

    void start() override;
    void update() override;

private:
    void pickSum();
    void dealAnswers();

    Sum m_sum;
    Sum m_avoid;
    std::vector<int> m_numbers;  // on each answer button
    Outcome m_outcome = Outcome::Waiting;
};


}  // namespace engine
