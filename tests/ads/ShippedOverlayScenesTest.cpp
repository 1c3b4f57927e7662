// The shipped house video and grown-ups gate: they load cleanly, every cue
// reaches its object, every picture has its file, and every button is a
// child's finger wide and clear of the screen's bottom edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/gate/LinkGate.h"
#include "platform/overlay/StageButton.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/video/HouseVideoStage.h"
#include "platform/video/TimedCue.h"
#include "platform/video/VideoNetworks.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = TB_CONTENT_DIR;
// At 1280 x 720 a unit of a camera 10 units high is 72 pixels.
constexpr float kPixelsPerUnit = 72;
// In the pixels of that 1280 x 720 screen: 87 / 72 is about 1.21 units, so a button 1.2 units wide
// (86.4 pixels) is too small.
constexpr float kSmallestTouch = 87;

// Each test runs once for every scene name listed in the instantiation below, with a new engine
// each time.
class ShippedOverlayScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        eng.setSceneSource(&scenes);
        // On failure this prints the last captured log line, if there is one, since the load
        // itself returns just true or false.
        ASSERT_TRUE(eng.loadSceneNow(GetParam())) << (log.lines().empty() ? "" : log.lines().back());
        // Past the gate's pop-in, whose buttons grow to their size.
        engine::testkit::stepSeconds(eng, 0.5);
    }

    // The log comes first so that it is already capturing when the engine is built, and the scene
    // source precedes the engine that points to it.
    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
};

// An empty log after half a second shows a clean load; the walk then checks what might stay
// silent, such as a picture without its file or a cue without its object.
TEST_P(ShippedOverlayScenesTest, LoadsCleanlyWithEveryPictureAndCueTarget) {
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    ASSERT_NE(eng.mainCamera(), nullptr);
    eng.scene().forEachObject([](engine::Object& o) {
        // A picture is stored by bare name; its file is that name with .svg in the art folder.
        for (auto* sprite : o.findComponents<engine::Sprite>())
            EXPECT_TRUE(fs::is_regular_file(kContent / "art" / (sprite->picture.name + ".svg"))) << o.path();
        for (auto* image : o.findComponents<engine::FilledImage>())
            EXPECT_TRUE(fs::is_regular_file(kContent / "art" / (image->picture.name + ".svg"))) << o.path();
        for (auto* cue : o.findComponents<engine::TimedCue>()) EXPECT_TRUE(cue->target) << o.path() << " at " << cue->at;
        for (auto* button : o.findComponents<engine::StageButton>()) EXPECT_TRUE(button->target) << o.path();
    });
}

TEST_P(ShippedOverlayScenesTest, EveryButtonIsAFingerWideAndClearOfTheBottomEdge) {
    int buttons = 0;
    eng.scene().forEachObject([&](engine::Object& o) {
        if (!o.findComponent<engine::StageButton>()) return;
        ++buttons;
        auto* box = o.findComponent<engine::BoxCollider>();
        // Inside the lambda this leaves the current object only, so the remaining buttons are
        // still checked.
        ASSERT_NE(box, nullptr) << o.path();
        const engine::Bounds b = box->worldBounds();
        EXPECT_GE((b.max.x - b.min.x) * kPixelsPerUnit, kSmallestTouch) << o.path();
        EXPECT_GE((b.max.y - b.min.y) * kPixelsPerUnit, kSmallestTouch) << o.path();
        // The view runs from -5 to 5, and 5 % of its 10 units is 0.5, so a button's lower edge has
        // to lie above -4.5.
        EXPECT_GT(b.min.y, -5 + 0.05f * 10) << o.path() << " reaches into the bottom 5 % of the screen";
    });
    // Without this, a scene that had lost all its buttons would pass, as the walk would have
    // nothing to check.
    EXPECT_GT(buttons, 0);
}

INSTANTIATE_TEST_SUITE_P(Overlays, ShippedOverlayScenesTest,
                         ::testing::Values(engine::HouseVideoStage::kSceneName, engine::LinkGate::kSceneName));

// Steps to just before and just after each moment: 4.9 and 5.1 seconds for the button, 14.9 and
// 15.1 for the end. The 0.1 second margins keep frame rounding from deciding the result.
TEST(ShippedHouseVideoTest, RunsItsFifteenSecondsWithItsButtonAfterFive) {
    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
    eng.setSceneSource(&scenes);
    ASSERT_TRUE(eng.loadSceneNow("Selection"));
    eng.step(1.0 / 60);
    bool ended = false;
    engine::HouseVideoStage::Show show;
    // Becomes true for a finished video alone; one that ended in another way leaves it false and
    // fails the last check.
    show.onEnded = [&ended](engine::VideoEnd how) { ended = how == engine::VideoEnd::Finished; };
    ASSERT_TRUE(eng.videos().stage().show(std::move(show)));
    engine::testkit::stepSeconds(eng, 4.9);
    EXPECT_FALSE(eng.videos().stage().buttonPoint());
    engine::testkit::stepSeconds(eng, 0.2);
    EXPECT_TRUE(eng.videos().stage().buttonPoint());
    engine::testkit::stepSeconds(eng, 9.8);
    EXPECT_FALSE(ended);
    engine::testkit::stepSeconds(eng, 0.2);
    EXPECT_TRUE(ended);
    // Looks for lines that mention TimedCue and lets others pass, because the shipped Selection
    // scene is running as well and may write its own.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("TimedCue"), std::string::npos) << line;
}

}  // namespace
