// The bars around a game picture of another shape are not the game: a press
// there reaches nothing, however far the colliders beyond the edge reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"

namespace {

using engine::Vec2;

// Global because the probe is made from JSON and the test holds no pointer to it. It is emptied
// around each test and before each case.
std::vector<std::string> g_presses;

class PressProbe final : public engine::BehaviourOf<PressProbe> {
public:
    TB_TYPE(PressProbe)
    static void declare(engine::ClassDecl<PressProbe>& d) { d.method("Tapped", &PressProbe::Tapped); }
    void onPointerDown(const engine::PointerEvent&) override { g_presses.push_back("pressed"); }
    // Called through its name: the wall's TapButton has "TouchUp": "Tapped", so the name given in
    // declare must match the JSON.
    void Tapped() { g_presses.push_back("tapped"); }
};

TB_REGISTER(PressProbe)

// A wall larger than the screen that takes presses, and a tap button on it.
constexpr const char* kWallJson = R"(,
    {"name": "Wall", "components": [{"type": "BoxCollider", "size": [60, 40, 1]}, {"type": "PressProbe"},
        {"type": "TapButton", "targetObject": "Wall", "TouchUp": "Tapped", "targetScale": 1}]}]})";

class PressOutsideTheGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_presses.clear();
        std::string error;
        // kWallJson begins with a comma and closes both the list and the outer object, so it fits
        // only directly behind the camera's text.
        const std::string json = std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kWallJson;
        ASSERT_TRUE(engine::JsonSceneSource::buildFromText(json, "scenes/Wall.json", eng.scene(), error)) << error;
        eng.step(1.0 / 60);
    }
    void TearDown() override { g_presses.clear(); }

    engine::Engine eng;
};

TEST_F(PressOutsideTheGameTest, OnlyPressesInsideTheScreenReachTheGame) {
    struct Case {
        const char* where;
        Vec2 at;
        bool reaches;
    };
    const Vec2 size = eng.screenSize();
    // The edges belong to the screen: {0, 0} and size itself both count as inside. The wall
    // reaches past the screen on all sides, so a press in a bar would hit it if the input let it
    // through.
    const Case cases[] = {
        {"the middle", {size.x / 2, size.y / 2}, true},
        {"a corner", {0, 0}, true},
        {"the far corner", size, true},
        {"the bar on the left", {-5, size.y / 2}, false},
        {"the bar on the right", {size.x + 5, size.y / 2}, false},
        {"the bar above", {size.x / 2, size.y + 40}, false},
        {"the bar below", {size.x / 2, -40}, false},
    };
    // Mouse and finger enter the input through different calls, so each place is tried with both.
    for (const bool mouse : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + (mouse ? ", mouse" : ", finger"));
            g_presses.clear();
            if (mouse)
                eng.input().mouseDown(c.at);
            else
                eng.input().touchDown(0, c.at);
            engine::testkit::stepFrames(eng, 3);
            // Moved into the game and lifted there, a press that began in a bar is still nobody's.
            const Vec2 middle = {size.x / 2, size.y / 2};
            if (mouse) {
                eng.input().mouseMove(middle);
                eng.input().mouseUp(middle);
            } else {
                eng.input().touchMove(0, middle);
                eng.input().touchUp(0, middle);
            }
            // Gives a late tap time to show before the list is checked, and the release time to be
            // handled.
            engine::testkit::stepFrames(eng, 30);
            EXPECT_EQ(g_presses, c.reaches ? (std::vector<std::string>{"pressed", "tapped"})
                                           : std::vector<std::string>{});
            // A press that was ignored must not be left behind as a held touch, or it would
            // disturb the next case.
            EXPECT_EQ(eng.input().touchCount(), 0);
        }
    }
}

}  // namespace
