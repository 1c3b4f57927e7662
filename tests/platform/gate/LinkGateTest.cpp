// Every link that leaves the game waits behind the grown-ups gate.
#include "platform/gate/LinkGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/gate/GatedAppServices.h"
#include "platform/text/NumberWords.h"
#include "platform/input/Input.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/RecordingAppServices.h"
#include "support/FixtureScenes.h"
#include "support/GateKit.h"
#include "support/LogCapture.h"

namespace {

using engine::GrownUpsGate;

constexpr const char* kLink = "https://bistro.example/more-games";

// Notes every frame in which the game saw the back key.
class BackKeyWatcher : public engine::ComponentOf<BackKeyWatcher> {
public:
    TB_TYPE(BackKeyWatcher)
    void update() override {
        // The flag is read once per frame, so a back key that reached the game would leave a count
        // above zero for the rest of the test.
        if (engine().input().backKeyDown()) ++seen;
    }
    int seen = 0;
};

class LinkGateTest : public ::testing::Test {
protected:
    LinkGateTest() {
        scenes.add("Menu", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5}]}, {"name": "Watcher"}]})");
        // The gate is a scene of its own and is loaded from the same source as the menu. Without
        // it openUrl can't show a gate, as a later test checks.
        engine::testkit::addShippedGate(scenes);
        eng.setSceneSource(&scenes);
        auto app = std::make_unique<engine::RecordingAppServices>();
        // The raw pointer is taken before ownership passes to the engine. It serves to read the
        // opened links and is good as long as the engine keeps these services.
        links = app.get();
        eng.setApp(std::move(app));
        eng.loadSceneNow("Menu");
        // Added in code, so the type needs no registration for JSON. It lives in the Menu scene,
        // which stays loaded underneath while the gate shows in the overlay.
        watcher = &eng.scene().find("Watcher")->addComponent<BackKeyWatcher>();
        eng.step(1.0 / 60);
    }

    // Dereferences without a check, so a gate must exist: call it after openUrl and a step, or
    // after a helper that has brought the gate up.
    GrownUpsGate& gate() { return *eng.linkGate().gate(); }
    // A finger taps an object of the gate where it shows, once the gate has popped in.
    void tapInGate(const char* path) {
        engine::testkit::stepSeconds(eng, 0.5);
        // The overlay is an engine with its own scene and camera, so the object's place is turned
        // into screen points by that camera. The touch itself goes to the game's input, as a real
        // finger's would, and so tests the way from there to the gate as well.
        engine::Engine& overlay = *eng.overlay().engine();
        const engine::Vec3 at = overlay.scene().find(path)->position();
        const engine::Vec3 screen = overlay.mainCamera()->worldToScreenPoint(at);
        eng.input().touchDown(0, {screen.x, screen.y});
        // The finger rests for some frames and more follow the lift, so that press and release are
        // handled in separate frames before the caller looks at the result.
        engine::testkit::stepFrames(eng, 3);
        eng.input().touchUp(0, {screen.x, screen.y});
        engine::testkit::stepFrames(eng, 2);
    }
    // Taps the digits of text on the gate's keys, then the tick.
    void typeInGate(const std::string& text) {
        for (char digit : text) tapInGate(("Panel/Asking/Keys/Key " + std::string(1, digit)).c_str());
        tapInGate("Panel/Asking/Keys/Key Enter");
    }
    void stepGame(double seconds) {
        // Steps by quarters, which a double holds exactly, so the number of frames is certain: 10
        // seconds are 40 frames and 19.5 seconds are 78.
        for (double t = 0; t < seconds; t += 0.25) eng.step(0.25);
    }
    engine::testkit::LogCapture log;
    // Members are destroyed in reverse order, so the log and the scenes, declared before the
    // engine, outlive it. The engine holds a pointer to the scenes.
    engine::testkit::TextScenes scenes;
    engine::Engine eng;
    engine::RecordingAppServices* links = nullptr;
    BackKeyWatcher* watcher = nullptr;
};

TEST_F(LinkGateTest, TheRightAnswerOpensTheLinkAndNothingElseDoes) {
    enum class Leave { RightAnswer, WrongAnswer, CloseButton, BackKey };
    struct Case {
        const char* name;
        Leave leave;
        bool opens;
    };
    const Case cases[] = {
        {"the right answer", Leave::RightAnswer, true},
        {"a wrong answer", Leave::WrongAnswer, false},
        {"the close button", Leave::CloseButton, false},
        {"the back key", Leave::BackKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one engine and the list of links keeps growing, so each case compares
        // with the count it started from.
        const std::size_t before = links->openedUrls().size();
        // True means that the gate was brought up, not that the link was opened.
        EXPECT_TRUE(eng.app().openUrl(kLink)) << "the gate shows";
        EXPECT_EQ(links->openedUrls().size(), before) << "nothing opens before a grown-up answers";
        eng.step(1.0 / 60);
        ASSERT_TRUE(eng.linkGate().showing());
        switch (c.leave) {
            case Leave::RightAnswer:
                typeInGate(engine::testkit::gateAnswer(eng, true));
                break;
            case Leave::WrongAnswer:
                // One wrong answer is below the three that make the gate rest, so it stays open
                // with an emptied entry. It has to be closed by hand to reach the checks all cases
                // share.
                typeInGate(engine::testkit::gateAnswer(eng, false));
                EXPECT_TRUE(eng.linkGate().showing()) << "a wrong answer may be typed again";
                EXPECT_EQ(gate().typed(), "");
                EXPECT_EQ(gate().entry->text(), "_ _ _");
                tapInGate("Panel/Asking/Close");
                break;
            case Leave::CloseButton:
                tapInGate("Panel/Asking/Close");
                break;
            case Leave::BackKey:
                // Pressed on the game's own input; the watcher at the end shows that the gate kept
                // it from the game.
                eng.input().backKey();
                engine::testkit::stepFrames(eng, 2);
                break;
        }
        EXPECT_FALSE(eng.overlay().showing()) << "back to the game";
        EXPECT_EQ(links->openedUrls().size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(links->openedUrls().back(), kLink);
        }
    }
    EXPECT_EQ(watcher->seen, 0) << "the back key went to the gate, not to the game";
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(LinkGateTest, EachGateAsksANewNumberOfThreeDifferentDigitsInWords) {
    std::vector<int> asked;
    for (int i = 0; i < 40; ++i) {
        eng.app().openUrl(kLink);
        eng.step(1.0 / 60);
        GrownUpsGate& g = gate();
        const int n = g.number();
        EXPECT_TRUE(engine::gateNumberAllowed(n)) << n;
        EXPECT_EQ(g.question->text(), engine::numberInWords(n));
        EXPECT_EQ(g.entry->text(), "_ _ _");
        if (!asked.empty()) {
            EXPECT_NE(asked.back(), n) << "never the same number twice in a row";
        }
        asked.push_back(n);
        // The step after close lets the showing end, so that the next openUrl brings a new gate
        // with a new number.
        g.close();
        eng.step(1.0 / 60);
    }
    // There are 9 * 9 * 8 = 648 numbers with three different digits, so a few repeats among 40 are
    // natural. Asking for more than 30 different ones leaves room for nine.
    EXPECT_GT(std::set<int>(asked.begin(), asked.end()).size(), 30u) << "the numbers vary";
    // 111, 100, 121 and 122 repeat a digit; 99 and 1000 have the wrong length. In the line below,
    // 102 shows that a zero is allowed after the first digit.
    for (int n : {111, 100, 121, 99, 1000, 122}) EXPECT_FALSE(engine::gateNumberAllowed(n)) << n;
    for (int n : {102, 347, 987}) EXPECT_TRUE(engine::gateNumberAllowed(n)) << n;
}

TEST_F(LinkGateTest, ThePadTypesAtMostSixDigitsTakesOneBackAndAnEmptyAnswerIsNone) {
    eng.app().openUrl(kLink);
    eng.step(1.0 / 60);
    GrownUpsGate& g = gate();
    struct Step {
        int key;
        const char* typed;
        const char* shown;
    };
    // The rows build on each other: every key is pressed on what the rows before it left. Enter
    // and delete on an empty entry change nothing, the sixth digit still fits and the seventh is
    // dropped. The entry shows at least three places and grows beyond them, as in "4 0 7 7".
    const Step steps[] = {
        {GrownUpsGate::kEnter, "", "_ _ _"},   {GrownUpsGate::kDelete, "", "_ _ _"}, {4, "4", "4 _ _"},
        {0, "40", "4 0 _"},                    {7, "407", "4 0 7"},                  {7, "4077", "4 0 7 7"},
        {1, "40771", "4 0 7 7 1"},             {2, "407712", "4 0 7 7 1 2"},        {3, "407712", "4 0 7 7 1 2"},
        {GrownUpsGate::kDelete, "40771", "4 0 7 7 1"},
    };
    for (const Step& step : steps) {
        g.key(step.key);
        EXPECT_EQ(g.typed(), step.typed) << "after key " << step.key;
        EXPECT_EQ(g.entry->text(), step.shown) << "after key " << step.key;
    }
    EXPECT_EQ(g.wrongAnswers(), 0) << "an empty answer counts as none";
    EXPECT_EQ(g.outcome(), GrownUpsGate::Outcome::Waiting);
}

TEST_F(LinkGateTest, ThreeWrongAnswersRestTheGateForHalfAMinuteWithNoButtonsAlsoAcrossShowings) {
    // Two wrong answers, then the gate is closed and opened again: the third still brings the rest.
    eng.app().openUrl(kLink);
    for (int i = 0; i < 2; ++i) engine::testkit::answerGate(eng, false);
    EXPECT_TRUE(eng.linkGate().showing());
    // The count of wrong answers must survive this, or closing and opening the gate would win two
    // fresh tries each time.
    gate().close();
    eng.step(1.0 / 60);
    eng.app().openUrl(kLink);
    engine::testkit::answerGate(eng, false);
    ASSERT_TRUE(eng.linkGate().showing());
    EXPECT_TRUE(gate().isResting());
    engine::Engine& overlay = *eng.overlay().engine();
    // findAny reaches the panel even while it is inactive, so its state can be asked.
    EXPECT_FALSE(overlay.scene().findAny("Panel/Asking")->activeInHierarchy()) << "no keys, no close button";
    EXPECT_TRUE(overlay.scene().findAny("Panel/Rest")->activeInHierarchy());
    // Even the right number typed straight to the gate does nothing while it rests.
    const std::string right = std::to_string(gate().number());
    // The keys are pressed on the gate directly, as the panel that carries them is switched off
    // while it rests.
    for (char digit : right) gate().key(digit - '0');
    gate().key(GrownUpsGate::kEnter);
    eng.step(1.0 / 60);
    EXPECT_EQ(gate().outcome(), GrownUpsGate::Outcome::Waiting);

    // Closed with the back key and opened again, it goes on resting for what is left.
    stepGame(10);
    eng.input().backKey();
    engine::testkit::stepFrames(eng, 2);
    EXPECT_FALSE(eng.linkGate().showing());
    // Thirty seconds less the ten just stepped leave about twenty. The tolerance covers the few
    // short frames stepped on either side.
    EXPECT_NEAR(eng.linkGate().restLeft(), 20, 0.3);
    eng.app().openUrl(kLink);
    eng.step(1.0 / 60);
    ASSERT_TRUE(eng.linkGate().showing());
    EXPECT_TRUE(gate().isResting());
    // With just under 20 seconds left, 19.5 more stay within the rest and the next second passes
    // its end.
    stepGame(19.5);
    EXPECT_TRUE(eng.linkGate().showing());
    stepGame(1);
    EXPECT_FALSE(eng.linkGate().showing()) << "the rest ends the showing";
    EXPECT_TRUE(links->openedUrls().empty());

    // After the rest a grown-up passes at the first try.
    eng.app().openUrl(kLink);
    engine::testkit::answerGate(eng, true);
    EXPECT_EQ(links->openedUrls(), std::vector<std::string>{kLink});
}

// "and" appears only if something follows the hundreds: 100 is "one hundred", 101 "one hundred and
// one". From the cases, 999 still comes in words, while 1000 comes back in digits.
TEST_F(LinkGateTest, NumbersAreWrittenOutInWords) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},
        {7, "seven"},
        {13, "thirteen"},
        {40, "forty"},
        {58, "fifty-eight"},
        {100, "one hundred"},
        {101, "one hundred and one"},
        {347, "three hundred and forty-seven"},
        {610, "six hundred and ten"},
        {999, "nine hundred and ninety-nine"},
        {1000, "1000"},
    };
    for (const auto& [number, words] : cases) EXPECT_EQ(engine::numberInWords(number), words);
}

TEST_F(LinkGateTest, ALinkThatCannotOpenOrAGateThatCannotShowOpensNothing) {
    // The kind of link is checked before the gate is brought up, so nobody is asked a question for
    // a link that would be refused afterwards. The refusal writes one log line.
    EXPECT_FALSE(eng.app().openUrl("file:///etc/passwd"));
    EXPECT_FALSE(eng.overlay().showing()) << "a refused link needs no gate";
    ASSERT_EQ(log.lines().size(), 1u);

    log.clear();
    // Has a menu but no gate scene, so the link itself is fine and the gate is what fails. The
    // answer must then be to keep the link shut, not to let it through unasked.
    engine::testkit::TextScenes without;
    without.add("Menu", "{\"objects\": []}");
    eng.setSceneSource(&without);
    EXPECT_FALSE(eng.app().openUrl(kLink));
    engine::testkit::stepFrames(eng, 2);
    EXPECT_TRUE(links->openedUrls().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Scene \"GrownUpsGate\" couldn't be loaded: it is not in the build list",
                               "The grown-ups gate cannot show, so what it guards stays closed",
                           }));
}

TEST_F(LinkGateTest, ServicesReplacedWhileTheGateWaitsOpenNothing) {
    eng.app().openUrl(kLink);
    // The link was asked of the services before these. A right answer now must not carry it over
    // to the new ones.
    eng.setApp(std::make_unique<engine::RecordingAppServices>());
    engine::testkit::answerGate(eng, true);
    EXPECT_FALSE(eng.overlay().showing());
    // app() hands out the gated wrapper and inner() the services set above. links can't be used
    // for this, as it still points to the ones the fixture made.
    EXPECT_TRUE(static_cast<engine::RecordingAppServices&>(static_cast<engine::GatedAppServices&>(eng.app()).inner())
                    .openedUrls()
                    .empty());
}

}  // namespace
