/*
 * Sends messages to three forms of a completion banner and checks the slide, sounds, particles,
 * sway, scene changes and log lines that follow. Each case builds a BannerGame, a fresh engine
 * whose Level scene carries the form's component on "host", then steps frames and reads the
 * effects from the other named objects. GameManager is a singleton shared by all these games, so
 * the fixture clears ActiveChars around each test.
 */
#include "frame/CompletionBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/rightarrow.h"
#include "frame/BannerTrio.h"
#include "frame/GameManager.h"
#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec3;

// A cooking level's controller reduced to the banner it carries.
class LevelBannerHost : public game::LevelBannerOf<LevelBannerHost> {
public:
    TB_TYPE(LevelBannerHost)
    static void declare(engine::ClassDecl<LevelBannerHost>& d) { declareBanner(d); }
};
TB_REGISTER(LevelBannerHost)

constexpr Vec3 kStart{0, -5, 2};
// The z equals that of kStart, because the slide leaves the depth alone.
constexpr Vec3 kTarget{8.91f, -1.14f, 2};

// The objects every banner expects, with the banner's holder on "host".
std::string bannerScene(const std::string& hostType) {
    // The component type is spliced into the text, so one scene serves every form. The emitter and
    // both sound sources have playOnAwake off; whatever plays was started by the banner.
    return R"({"objects": [
        {"name": "host", "components": [{"type": ")" +
           hostType + R"("}]},
        {"name": "next", "position": [0, -5, 2]},
        {"name": "subpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false, "loop": false}]},
        {"name": "task5", "components": [{"type": "SoundSource", "clip": "task5", "playOnAwake": false}]},
        {"name": "task4", "components": [{"type": "SoundSource", "clip": "task4", "playOnAwake": false}]},
        {"name": "mid"}
    ]})";
}

// Allows 1e-4 on each axis, so that rounding in the slide does not hide an arrival.
bool near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// One game with the banner scene "Level" loaded and a plain hall to go back to.
struct BannerGame {
    explicit BannerGame(const std::string& hostType) {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        eng.audio().setBackend(std::move(backend));
        // The host type is captured by value because the builder is stored and can run after the
        // constructor's argument is gone.
        scenes.add("Level", [hostType](engine::Scene& scene) {
            std::string error;
            ASSERT_TRUE(
                engine::JsonSceneSource::buildFromText(bannerScene(hostType), "scenes/Level.json", scene, error))
                << error;
        });
        scenes.add("Selection", [](engine::Scene& scene) { scene.createObject("hall"); });
        eng.setSceneSource(&scenes);
        eng.loadSceneNow("Level");
        // One frame runs before the constructor returns, so a test's first message reaches a scene
        // that has already been stepped.
        eng.step(1.0 / 60);
    }
    engine::Object& object(const char* name) { return *eng.scene().find(name); }
    std::vector<std::string> clipsPlayed() { return game::testing::playedClips(eng); }

    engine::Engine eng;
    engine::testkit::FixtureScenes scenes;
    engine::SilentAudioBackend* audio = nullptr;
};

class CompletionBannerTest : public ::testing::Test {
protected:
    // The value would outlive a single game: the 7 set by the tap test must not reach another
    // test.
    void SetUp() override { game::GameManager::Instance().ActiveChars = 0; }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    engine::testkit::LogCapture log;
};

TEST_F(CompletionBannerTest, EndsceneSlidesTheButtonInForOneSecondWithEachFormsExtras) {
    struct Case {
        const char* host;
        bool particles;
        bool sways;
    };
    const Case cases[] = {
        {"NewClass", true, true},
        {"LevelBannerHost", true, false},
        {"scenefinish", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        log.clear();
        BannerGame game(c.host);
        engine::Object& next = game.object("next");

        game.object("host").sendMessage("endscene");
        // Sounds and particles start with the slide, not after it.
        EXPECT_EQ(game.clipsPlayed(), (std::vector<std::string>{"task5", "task4"}));
        EXPECT_EQ(game.object("subpar").findComponent<engine::ParticleEmitter>()->isPlaying(), c.particles);

        int arrivalFrame = -1;
        int swayFrame = -1;
        // Starts at the target and can only fall, so it records travel to the left and stays at
        // kTarget.x for a button that rests there.
        float leftmostAfterArrival = kTarget.x;
        for (int frame = 1; frame <= 150; ++frame) {
            game.eng.step(1.0 / 60);
            if (frame == 30) {
                EXPECT_FALSE(near(next.position(), kTarget)) << "still on its way after half a second";
                EXPECT_FLOAT_EQ(next.position().z, kStart.z);
            }
            // Takes the first frame within the tolerance, looking only from frame 46 on. A slide
            // of one second at 60 steps a second ends at frame 60, and the bounds below allow one
            // frame either way.
            if (arrivalFrame < 0 && frame > 45 && near(next.position(), kTarget)) arrivalFrame = frame;
            // The rightarrow component appearing on the button marks the start of the sway. If it
            // came during the slide, this frame would be smaller than the arrival frame and the
            // comparison below would fail.
            if (swayFrame < 0 && next.findComponent<game::rightarrow>()) swayFrame = frame;
            // About 90 frames remain after the arrival, 1.5 s in which the sway can reach its
            // leftmost point.
            if (arrivalFrame > 0) leftmostAfterArrival = std::min(leftmostAfterArrival, next.position().x);
        }
        EXPECT_GE(arrivalFrame, 59);
        EXPECT_LE(arrivalFrame, 61);
        if (c.sways) {
            EXPECT_EQ(swayFrame, arrivalFrame) << "the sway starts as the slide ends";
            EXPECT_NEAR(leftmostAfterArrival, kTarget.x - 0.2f, 1e-3f) << "it sways 0.2 to the left and back";
        } else {
            EXPECT_EQ(swayFrame, -1);
            EXPECT_FLOAT_EQ(leftmostAfterArrival, kTarget.x) << "the button stays still where it arrived";
            EXPECT_TRUE(near(next.position(), kTarget));
        }
        EXPECT_EQ(game.clipsPlayed().size(), 2u);
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
}

TEST_F(CompletionBannerTest, TheTapStaysInPlainScenesAndReturnsLevelsToTheHallAfterAWobble) {
    struct Case {
        const char* host;
        const char* tap;
        bool wobbles;
        const char* sceneAfter;
        std::vector<std::string> lines;
    };
    // For NewClass the tap ends in a refused load, so the level stays and the refusal is the
    // expected line. The form called scenefinish answers to a message of another name and leaves
    // neither a line nor a new scene.
    const Case cases[] = {
        {"NewClass", "OnClickNext", false, "Level", {"Scene \"\" couldn't be loaded: it is not in the build list"}},
        {"LevelBannerHost", "OnClickNext", true, "Selection", {}},
        {"scenefinish", "next", false, "Level", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        log.clear();
        BannerGame game(c.host);
        // An order from an extra table: the bell must leave it for the hall to serve.
        game::GameManager::Instance().ActiveChars = 7;
        // The reference turns false once its object is gone, so the loop below stops instead of
        // reading a destroyed object if the level is left early.
        const engine::ObjectRef mid = game.eng.scene().find("mid");

        game.object("host").sendMessage(c.tap);
        float widestTurn = 0;
        for (int frame = 1; frame <= 58 && mid; ++frame) {
            game.eng.step(1.0 / 60);
            const float z = mid ? mid->localEulerAngles().z : 0;
            // A small turn to the other side can read as 355 degrees; the smaller of 355 and 5
            // gives 5, so both directions count alike.
            widestTurn = std::max(widestTurn, std::min(std::abs(z), std::abs(360 - z)));
        }
        EXPECT_EQ(widestTurn > 1, c.wobbles) << "widest turn of mid: " << widestTurn;
        EXPECT_EQ(game.eng.sceneName(), "Level") << "nothing leaves before a second has passed";
        // The loop ended at frame 58, about 0.97 s; four more frames reach 62, about 1.03 s, and
        // so cross the one-second mark.
        engine::testkit::stepFrames(game.eng, 4);

        EXPECT_EQ(game.eng.sceneName(), c.sceneAfter);
        // Only the Level scene has a "next", so its presence shows whether the level's objects
        // stayed or went with the scene.
        EXPECT_EQ(static_cast<bool>(game.eng.scene().find("next")), c.sceneAfter == std::string("Level"));
        EXPECT_EQ(log.lines(), c.lines);
        EXPECT_EQ(game::GameManager::Instance().ActiveChars, 7);
    }
}

TEST_F(CompletionBannerTest, AMissingBannerObjectIsReportedByNameAndSkipped) {
    BannerGame game("NewClass");
    for (const char* name : {"next", "subpar", "task4"}) game.eng.scene().destroy(game.object(name));
    game.eng.step(1.0 / 60);
    log.clear();

    engine::Object& host = game.object("host");
    host.sendMessage("endscene");
    host.sendMessage("NextEffect");
    // Each message reports what it misses under its own name, so "next" appears twice, while task5
    // is still there and is not listed.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"NewClass.endscene: missing next", "NewClass.endscene: missing subpar",
                                        "NewClass.endscene: missing task4", "NewClass.NextEffect: missing next"}));
    EXPECT_EQ(game.clipsPlayed(), (std::vector<std::string>{"task5"})) << "what is there still plays";
    // This outlasts the one-second slide, so a later step that still ran and reported a missing
    // object would raise the count above four.
    engine::testkit::stepSeconds(game.eng, 1.5);
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
