// Every link that leaves the game waits behind the grown-ups gate.
#include "platform/gate/LinkGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/gate/GatedAppServices.h"
#include "platform/input/Input.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/RecordingAppServices.h"
#include "platform/text/NumberWords.h"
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
        if (engine().input().backKeyDown()) ++seen;
    }
    int seen = 0;
};

class LinkGateTest : public ::testing::Test {
protected:
    LinkGateTest() {
        scenes.add("Menu", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5}]}, {"name": "Watcher"}]})");
        engine::testkit::addShippedGate(scenes);
        eng.setSceneSource(&scenes);
        auto app = std::make_unique<engine::RecordingAppServices>();
        links = app.get();
        eng.setApp(std::move(app));
        eng.loadSceneNow("Menu");
        watcher = &eng.scene().find("Watcher")->addComponent<BackKeyWatcher>();
        eng.step(1.0 / 60);
    }

    GrownUpsGate& gate() { return *eng.linkGate().gate(); }
    // A finger taps an object of the gate where it shows, once the gate has popped in.
    void tapInGate(const char* path) {
        engine::testkit::stepSeconds(eng, 0.5);
        engine::Engine& overlay = *eng.overlay().engine();
        const engine::Vec3 at = overlay.scene().find(path)->position();
        const engine::Vec3 screen = overlay.mainCamera()->worldToScreenPoint(at);
        eng.input().touchDown(0, {screen.x, screen.y});
        engine::testkit::stepFrames(eng, 3);
        eng.input().touchUp(0, {screen.x, screen.y});
        engine::testkit::stepFrames(eng, 2);
    }
    std::string answerPath(bool right) {
        return "Panel/Answer " + std::to_string(engine::testkit::gateButton(eng, right) + 1);
    }

    engine::testkit::LogCapture log;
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
        const std::size_t before = links->openedUrls().size();
        EXPECT_TRUE(eng.app().openUrl(kLink)) << "the gate shows";
        EXPECT_EQ(links->openedUrls().size(), before) << "nothing opens before a grown-up answers";
        eng.step(1.0 / 60);
        ASSERT_TRUE(eng.linkGate().showing());
        switch (c.leave) {
            case Leave::RightAnswer:
            case Leave::WrongAnswer:
                tapInGate(answerPath(c.leave == Leave::RightAnswer).c_str());
                break;
            case Leave::CloseButton:
                tapInGate("Panel/Close");
                break;
            case Leave::BackKey:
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

TEST_F(LinkGateTest, EachGateAsksANewSumInWordsWithItsAnswerOnceAmongNearbyNumbers) {
    std::vector<GrownUpsGate::Sum> asked;
    for (int i = 0; i < 12; ++i) {
        eng.app().openUrl(kLink);
        eng.step(1.0 / 60);
        GrownUpsGate& g = gate();
        const GrownUpsGate::Sum sum = g.sum();
        for (int part : {sum.first, sum.second}) {
            EXPECT_GE(part, GrownUpsGate::kSmallestPart);
            EXPECT_LE(part, GrownUpsGate::kLargestPart);
        }
        EXPECT_EQ(g.question->text(),
                  "What is " + engine::englishNumberWords(sum.first) + " plus " + engine::englishNumberWords(sum.second) + "?");
        std::set<int> shown;
        int right = 0;
        for (int b = 0; b < static_cast<int>(g.answers.size()); ++b) {
            const int n = g.answerOn(b);
            EXPECT_EQ(g.answers[b]->text(), std::to_string(n));
            EXPECT_GE(n, 10);
            EXPECT_LE(n, 19);
            shown.insert(n);
            if (n == sum.first + sum.second) ++right;
        }
        EXPECT_EQ(shown.size(), 4u) << "four different numbers";
        EXPECT_EQ(right, 1);
        if (!asked.empty()) {
            EXPECT_FALSE(asked.back() == sum) << "never the same sum twice in a row";
        }
        asked.push_back(sum);
        g.close();
        eng.step(1.0 / 60);
    }
    std::set<int> firsts;
    for (const auto& s : asked) firsts.insert(s.first * 10 + s.second);
    EXPECT_GT(firsts.size(), 4u) << "the sums vary";
}

TEST_F(LinkGateTest, ALinkThatCannotOpenOrAGateThatCannotShowOpensNothing) {
    EXPECT_FALSE(eng.app().openUrl("file:///etc/passwd"));
    EXPECT_FALSE(eng.overlay().showing()) << "a refused link needs no gate";
    ASSERT_EQ(log.lines().size(), 1u);

    log.clear();
    engine::testkit::TextScenes without;
    without.add("Menu", "{\"objects\": []}");
    eng.setSceneSource(&without);
    EXPECT_FALSE(eng.app().openUrl(kLink));
    engine::testkit::stepFrames(eng, 2);
    EXPECT_TRUE(links->openedUrls().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Scene \"GrownUpsGate\" couldn't be loaded: it is not in the build list",
                               "The grown-ups gate cannot show, so the link stays closed",
                           }));
}

TEST_F(LinkGateTest, ServicesReplacedWhileTheGateWaitsOpenNothing) {
    eng.app().openUrl(kLink);
    eng.setApp(std::make_unique<engine::RecordingAppServices>());
    engine::testkit::answerGate(eng, true);
    EXPECT_FALSE(eng.overlay().showing());
    EXPECT_TRUE(static_cast<engine::RecordingAppServices&>(static_cast<engine::GatedAppServices&>(eng.app()).inner())
                    .openedUrls()
                    .empty());
}

}  // namespace
