#pragma once

#include <string>

#include "platform/reflect/ClassDecl.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Ref.h"

namespace engine {

// A number of three digits written out in words ("three hundred and
// forty-seven"), to be typed on a ten-key pad (StageButtons calling "key"
// with 0 to 9, kDelete for the last digit, kEnter to answer) and a close
// button (calling "close"). A young child reads neither the words nor the
// digits: random keys type the number one time in many thousands, and after
// kTriesBeforeRest wrong answers the gate rests (a calm picture, no buttons)
// before it lets anyone try again. The right answer passes; the close button
// and the back key leave without passing.
class GrownUpsGate final : public ComponentOf<GrownUpsGate> {
public:
    TB_TYPE(GrownUpsGate)
    static void declare(ClassDecl<GrownUpsGate>& d);

    enum class Outcome { Waiting, Passed, Closed, Rested };
    static constexpr int kSmallest = 100;
    static constexpr int kLargest = 999;
    // Twice what the answer needs: a finger that never stops runs on past
    // three digits instead of stopping there, and a key that takes one back
    // rarely brings a long row down to exactly three.
    static constexpr std::size_t kLongestEntry = 6;
    static constexpr int kDelete = 10;
    static constexpr int kEnter = 11;
    static constexpr int kTriesBeforeRest = 3;
    static constexpr double kRestSeconds = 30;

    // The number in words.
    Ref<TextLabel> question;
    // The digits typed so far.
    Ref<TextLabel> entry;
    // Pops in when the gate opens.
    ObjectRef panel;
    // The question, the entry, the keys and the close button: away while the gate rests.
    ObjectRef asking;
    // The calm picture of the rest.
    ObjectRef resting;

    // Asks something other than this (the number asked last time).
    void avoid(int number) { m_avoid = number; }
    // Starts in its rest (one that began in an earlier showing).
    void startResting() { m_startResting = true; }
    int number() const { return m_number; }
    const std::string& typed() const { return m_typed; }
    Outcome outcome() const { return m_outcome; }
    // Wrong answers given in this showing.
    int wrongAnswers() const { return m_wrong; }
    bool isResting() const { return m_resting; }

    void key(int key);
    void close();
    // Hides the question and its keys behind the calm picture.
    void rest();
    // The rest is over: the gate leaves, having passed nobody.
    void endRest();

    void start() override;
    void update() override;

private:
    void pickNumber();
    void showEntry();
    void answer();

    int m_number = 0;
    int m_avoid = 0;
    std::string m_typed;
    int m_wrong = 0;
    bool m_resting = false;
    bool m_startResting = false;
    Outcome m_outcome = Outcome::Waiting;
};

// No two digits the same, so that one key tapped again and again is never the answer.
bool gateNumberAllowed(int number);

}  // namespace engine
