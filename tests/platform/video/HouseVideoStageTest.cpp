// The house video takes the screen: the game holds underneath and gets it back.
#include "platform/video/HouseVideoStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VideoFixture.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace {

using namespace video_test;
using engine::HouseVideoStage;
using engine::VideoButton;
using engine::VideoEnd;

// Counts the presses that reach the game's full-screen pad.
class PressCounter : public engine::ComponentOf<PressCounter> {
public:
    TB_TYPE(PressCounter)
    void onPointerDown(const engine::PointerEvent&) override { ++downs; }
    // Counted apart from downs, so a press whose lift has not arrived yet can be seen.
    void onPointerUp(const engine::PointerEvent&) override { ++ups; }
    int downs = 0, ups = 0;
};

// starts and ends add up over all the shows of one test. The callbacks write to them through this,
// so the fixture has to outlive the video.
class HouseVideoStageTest : public ::testing::Test, public VideoGame {
protected:
    // Shows the video with the given button and remembers how it ended.
    void show(VideoButton button = VideoButton::Close) {
        HouseVideoStage::Show s;
        s.button = button;
        s.onStarted = [this] { ++starts; };
        s.onEnded = [this](VideoEnd how) { ends.push_back(how); };
        ASSERT_TRUE(stage().show(std::move(s)));
    }
    engine::SoundSource& radio() { return *eng.scene().find("Radio")->findComponent<engine::SoundSource>(); }
    // Gives the length of the silent backend's played() list. The static_cast is not checked at
    // run time, so the engine has to run on a SilentAudioBackend.
    int voicesPlaying() {
        return static_cast<int>(static_cast<engine::SilentAudioBackend&>(eng.audio().backend()).played().size());
    }

    int starts = 0;
    std::vector<VideoEnd> ends;
};

TEST_F(HouseVideoStageTest, WatchedToItsEndTheVideoFinishesAndTheGameGoesOnWhereItStood) {
    const double gameTimeBefore = eng.time().gameTime;
    show();
    EXPECT_TRUE(stage().showing());
    EXPECT_EQ(starts, 0) << "started comes after the video's first frame";
    eng.step(kFrame);
    EXPECT_EQ(starts, 1);

    stepSeconds(1.0);
    // The chef and the ring belong to the video's scene and are read only while it shows; after
    // the end videoEngine() is null.
    engine::Object& chef = *video().scene().find("Chef");
    EXPECT_NEAR(chef.localPosition().x, 2.0, 1e-3) << "the cue moved the chef between 0.5 and 1 s";
    auto* ring = video().scene().find("Ring")->findComponent<engine::FilledImage>();
    EXPECT_NEAR(ring->fillAmount, 1.0 / 3, 0.02) << "the ring shows how much has played";

    // A third of the ring after one second means a video of about 3 s. This brings it to about
    // 2.95 s, just short of the end.
    stepSeconds(1.95);
    EXPECT_TRUE(stage().showing());
    EXPECT_TRUE(ends.empty());
    int frames = 0;
    // The cap keeps a video that never ends from hanging the test; the loop then stops at 10
    // frames and the checks below fail.
    while (stage().showing() && frames < 10) {
        eng.step(kFrame);
        ++frames;
    }
    EXPECT_LE(frames, 4);
    EXPECT_FALSE(stage().showing());
    EXPECT_EQ(ends, std::vector<VideoEnd>{VideoEnd::Finished});
    EXPECT_EQ(stage().videoEngine(), nullptr);
    EXPECT_DOUBLE_EQ(eng.time().gameTime, gameTimeBefore) << "the game's time stood still";
    EXPECT_EQ(starts, 1);
    // The step that ended the video left the game's time alone, so this is the first one to add a
    // frame to it.
    eng.step(kFrame);
    EXPECT_DOUBLE_EQ(eng.time().gameTime, gameTimeBefore + kFrame) << "and goes on after";
}

TEST_F(HouseVideoStageTest, TheButtonLeavesTheVideoOnlyOnceItShows) {
    struct Case {
        const char* name;
        VideoButton button;
        const char* picture;
    };
    for (const Case& c : {Case{"close", VideoButton::Close, "video/close"}, Case{"skip", VideoButton::Skip, "video/skip"}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture, so the ending of the one before has to go.
        ends.clear();
        show(c.button);
        stepSeconds(0.5);
        EXPECT_FALSE(stage().buttonPoint()) << "no button in the first second";
        tapVideoButton();
        eng.input().backKey();
        eng.step(kFrame);
        EXPECT_TRUE(stage().showing()) << "neither a tap nor the back key leaves before the button shows";

        // About 1.1 s in all, past the first second without a button.
        stepSeconds(0.6);
        ASSERT_TRUE(stage().buttonPoint());
        engine::Object& button = *video().scene().find("Button");
        EXPECT_EQ(button.findComponent<engine::Sprite>()->picture.name, c.picture);
        tapVideoButton();
        EXPECT_FALSE(stage().showing());
        // Skip ends as Closed too, and a single entry shows that onEnded ran once.
        EXPECT_EQ(ends, std::vector<VideoEnd>{VideoEnd::Closed});
    }
    show();
    stepSeconds(1.2);
    eng.input().backKey();
    engine::testkit::stepFrames(eng, 2);
    EXPECT_FALSE(stage().showing()) << "once the button shows, the back key leaves too";
}

TEST_F(HouseVideoStageTest, WhileTheVideoShowsTheGameGetsNoTouchAndItsSoundHolds) {
    auto& pad = eng.scene().find("Pad")->addComponent<PressCounter>();
    eng.step(kFrame);
    ASSERT_TRUE(radio().isPlaying());
    const int voicesBefore = voicesPlaying();

    // A finger is down on the game when the video comes.
    eng.input().touchDown(1, {100, 100});
    // Lets the press reach the pad before the video takes the screen.
    eng.step(kFrame);
    ASSERT_EQ(pad.downs, 1);
    show();
    eng.step(kFrame);
    // Finger 1 was pressed on the game, so the game is still owed its lift. Finger 0 comes and
    // goes during the video and never counts, so ups ends at 1, not 2.
    eng.input().touchUp(1, {100, 100});
    eng.input().touchDown(0, {640, 360});
    eng.input().touchUp(0, {640, 360});
    stepSeconds(1);
    EXPECT_EQ(pad.downs, 1) << "touches go to the video";
    EXPECT_EQ(pad.ups, 0);
    EXPECT_TRUE(radio().isPlaying()) << "held: its second has not run out";

    // Jumps to the end instead of waiting. The next step closes the video, and the one after it
    // brings the game its held lift.
    video().scene().find("Player")->findComponent<engine::HouseVideoPlayer>()->playToEnd();
    eng.step(kFrame);
    ASSERT_FALSE(stage().showing());
    eng.step(kFrame);
    EXPECT_EQ(pad.ups, 1) << "the finger that was down when the video came is lifted";
    EXPECT_GT(voicesPlaying(), voicesBefore) << "the video's music played through the game's backend";
    EXPECT_TRUE(radio().isPlaying());

    // The radio had hardly begun its one second when it was held, so another second of the game's
    // time finishes it.
    stepSeconds(1.0);
    EXPECT_FALSE(radio().isPlaying()) << "it went on from where it stood and ended";

    eng.input().touchDown(0, {640, 360});
    eng.step(kFrame);
    EXPECT_EQ(pad.downs, 2) << "the game has its touches back";
}

TEST_F(HouseVideoStageTest, AVideoThatCannotPlaySaysSoAndShowsNothing) {
    struct Case {
        const char* name;
        const char* scene;  // nullptr: no such scene
        const char* line;
    };
    const Case cases[] = {
        {"no scene", nullptr, "Scene \"HouseVideo\" couldn't be loaded: it is not in the build list"},
        {"no player", R"({"objects": [{"name": "Nothing"}]})",
         "Scene \"HouseVideo\" has no HouseVideoPlayer, so nothing is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives only for this pass of the loop, so the engine must be given its usual source back
        // before the pass ends, or it would keep a pointer to a destroyed object.
        engine::testkit::TextScenes only;
        only.add("Hall", kHall);
        // Left out for the first case, so the source does not know the scene at all.
        if (c.scene) only.add(HouseVideoStage::kSceneName, c.scene);
        eng.setSceneSource(&only);
        // Drops what was logged before, as the check expects exactly one line.
        log.clear();
        EXPECT_FALSE(stage().show({}));
        EXPECT_FALSE(stage().showing());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        eng.setSceneSource(&scenes);
    }
    show();
    // Clears away the first show's lines, so only the refusal of the second is compared.
    log.clear();
    EXPECT_FALSE(stage().show({})) << "one video at a time";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"\"HouseVideo\" cannot show: \"HouseVideo\" has the screen"});
}

}  // namespace
