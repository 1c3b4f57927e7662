// The helpers that make every touch answered and show a child what to do:
// things that wiggle when tapped, the scroll hints, the idle hint and the
// switch that looks off once spent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/IdleHint.h"
#include "effects/ScrollHint.h"
#include "effects/TouchWiggle.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ScrollView.h"

namespace {

using effects_test::EffectTest;
using engine::Vec3;

class SmallHandsTest : public EffectTest {};

// Taps in quick succession are the hard case: a wiggle that took its resting pose from the middle
// of the one before would drift or grow with each tap. The pose is therefore noted once, before
// the first tap, and compared again after the last wiggle has ended.
TEST_F(SmallHandsTest, ATappedThingWigglesAndComesBackToItsPoseHoweverOftenItIsTapped) {
    struct Case {
        const char* name;
        int style;
        // Which part of the pose the wiggle moves.
        bool moves, scales, turns;
    };
    const Case cases[] = {
        {"a wobble", 0, false, true, false},
        {"a swing", 1, false, false, true},
        {"a hop", 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so the tank of the case before has to go, or two objects
        // would answer to the same name.
        clearScene();
        build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + R"(,
            {"name": "Tank", "position": [2, 1], "scale": [1.5, 1.5, 1], "rotation": [0, 0, 10], "components": [
                {"type": "BoxCollider", "size": [2, 2, 0.2]},
                {"type": "TapButton", "targetObject": "Tank", "TouchUp": "Wiggle", "targetScale": 1},
                {"type": "TouchWiggle", "style": )" +
               std::to_string(c.style) + "}]}]}")
                  .c_str());
        stepFrames(1);
        engine::Object& tank = object("Tank");
        // Local values, read after the start frame; the turn of 10 degrees and the scale of 1.5
        // make sure a return to a plain default pose would not pass.
        const Vec3 position = tank.localPosition(), scale = tank.localScale(), rotation = tank.localEulerAngles();

        // Three quick taps, each in the middle of the one before.
        for (int tap = 0; tap < 3; ++tap) {
            // Aims at the resting place, not at the tank's current position, which the hop changes
            // between taps.
            const engine::Vec2 at = game::testing::screenOf(eng, {2, 1, 0});
            eng.input().touchDown(0, at);
            stepFrames(2);
            eng.input().touchUp(0, at);
            stepFrames(8);
            // Ten frames after the finger landed the wiggle is under way. Exactly the part of the
            // pose named by the case may differ; the other two must still be equal to the noted
            // values.
            EXPECT_EQ(tank.localPosition() != position, c.moves) << "tap " << tap;
            EXPECT_EQ(tank.localScale() != scale, c.scales) << "tap " << tap;
            EXPECT_EQ(tank.localEulerAngles() != rotation, c.turns) << "tap " << tap;
        }
        // Leaves time for the last wiggle to run out. The comparisons after it allow a small
        // tolerance, since the way back is computed in floats.
        stepSeconds(1.5);
        EXPECT_TRUE(effects_test::distance(tank.localPosition(), position) < 1e-4f);
        EXPECT_TRUE(effects_test::distance(tank.localScale(), scale) < 1e-4f) << "no growth from taps in a row";
        EXPECT_LT(effects_test::angleApart(tank.localEulerAngles().z, rotation.z), 1e-3f);
    }
}

// A hall 40 wide seen 16 at a time, with an arrow at each edge.
constexpr const char* kHall = R"(,
    {"name": "Scroll View", "components": [
        {"type": "ScrollView", "content": "Scroll View/Content", "viewSize": [16, 10], "contentSize": [40, 10],
         "contentMin": [-8, -5], "decelerationRate": 0.135},
        {"type": "BoxCollider", "size": [16, 10, 1]}], "children": [{"name": "Content"}]},
    {"name": "More", "position": [7, 3, -1], "components": [
        {"type": "Sprite"}, {"type": "BoxCollider"},
        {"type": "TapButton", "targetObject": "More", "TouchUp": "ScrollOn", "targetScale": 1},
        {"type": "ScrollHint", "view": "Scroll View", "way": 1, "stride": 6}]},
    {"name": "Back Again", "position": [-7, 3, -1], "components": [
        {"type": "Sprite"}, {"type": "BoxCollider"},
        {"type": "TapButton", "targetObject": "Back Again", "TouchUp": "ScrollOn", "targetScale": 1},
        {"type": "ScrollHint", "view": "Scroll View", "way": -1, "stride": 6}]}]})";

TEST_F(SmallHandsTest, ScrollHintsShowWhereThereIsMoreAndATapGlidesOneStrideThatWay) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kHall).c_str());
    stepFrames(2);
    engine::ScrollView& view = *object("Scroll View").findComponent<engine::ScrollView>();
    engine::Object& content = object("Scroll View/Content");
    // An arrow counts as shown only if it can be both seen and tapped; a hidden sprite with a live
    // button would still catch touches.
    const auto shown = [&](const char* arrow) {
        return object(arrow).findComponent<engine::Sprite>()->enabled() &&
               object(arrow).findComponent<game::TapButton>()->enabled();
    };
    // Waits for the glide to come to rest, at most 600 frames or 10 seconds, so that a view that
    // never stops fails a check instead of hanging the test. The extra frame lets the arrows react
    // to the final position.
    const auto settle = [&] {
        for (int frame = 0; frame < 600 && view.velocity() != engine::Vec2{}; ++frame) stepFrames(1);
        stepFrames(1);
    };
    EXPECT_TRUE(shown("More"));
    EXPECT_FALSE(shown("Back Again")) << "at the start of the hall";

    tap(object("More"));
    settle();
    // Going on through the hall moves the content the other way: one stride of 6 takes it from 0
    // to -6.
    EXPECT_NEAR(content.position().x, -6, 0.05f);
    EXPECT_TRUE(shown("More"));
    EXPECT_TRUE(shown("Back Again")) << "in the middle: more both ways";

    // The far end puts the content at -24, which is the view's 16 less the hall's 40. One stride
    // back from there gives the -18 expected below.
    view.setNormalizedPosition({1, 0});
    stepFrames(1);
    EXPECT_FALSE(shown("More")) << "at the far end the arrow no longer points on";
    EXPECT_TRUE(shown("Back Again"));
    tap(object("Back Again"));
    settle();
    EXPECT_NEAR(content.position().x, -18, 0.05f);

    // In this position the way back was open a moment ago, so the missing arrows can only come
    // from scrolling being off.
    view.setScrollingEnabled(false);
    stepFrames(1);
    EXPECT_FALSE(shown("More")) << "no arrows while the hall cannot scroll";
    EXPECT_FALSE(shown("Back Again"));
}

// A kitchen with a draggable kettle, a switch that is on and one that is off,
// and the idle hint watching them.
constexpr const char* kKitchen = R"(,
    {"name": "Kettle", "position": [-3, 0], "components": [{"type": "Sprite"}, {"type": "dg"}]},
    {"name": "Switch", "position": [3, 0], "components": [{"type": "Sprite"}, {"type": "TapButton"}]},
    {"name": "Spent", "position": [0, 3], "components": [{"type": "Sprite"}, {"type": "TapButton", "enabled": false}]},
    {"name": "Far Away", "position": [30, 0], "components": [{"type": "Sprite"}, {"type": "TapButton"}]},
    {"name": "Hint", "components": [{"type": "IdleHint", "quietSeconds": 4, "taps": ["Switch", "Spent", "Far Away"]}]}
]})";

// Time is stepped to just before and just after each due moment, 3.9 and then 4.1 seconds against
// quietSeconds of 4, so that a hint that comes early or late is noticed.
TEST_F(SmallHandsTest, AfterAQuietSpellWhatCanBeUsedNowWigglesAndATouchPutsTheHintOff) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kKitchen).c_str());
    // Counts hints by their log lines; each comparison adds 1 or 0 to the sum.
    const auto hints = [&] {
        long n = 0;
        for (const std::string& line : log.lines()) n += line.starts_with("hint: ");
        return n;
    };
    stepSeconds(3.9);
    EXPECT_EQ(hints(), 0);
    stepSeconds(0.2);
    ASSERT_EQ(hints(), 1);
    // Spent is left out because its button is disabled, and Far Away because x 30 lies outside the
    // camera's view.
    EXPECT_EQ(log.lines().back(), "hint: Kettle, Switch") << "the draggable and the switched-on button on the screen";
    // Looks a few frames into the wiggle, since the angle is back at 0 once it ends.
    stepFrames(6);
    EXPECT_NE(object("Kettle").localEulerAngles().z, 0) << "a gentle wiggle";
    stepSeconds(1);
    EXPECT_LT(effects_test::angleApart(object("Kettle").localEulerAngles().z, 0), 1e-3f) << "and back";

    // The child touches the screen: the count starts again from the lift.
    stepSeconds(2);
    eng.input().touchDown(0, {100, 100});
    // About 3.2 quiet seconds had passed since the hint when the finger landed. With 3 more under
    // the finger the total exceeds 4, yet no hint may come until 4 seconds after the lift.
    stepSeconds(3);
    eng.input().touchUp(0, {100, 100});
    stepSeconds(3.9);
    EXPECT_EQ(hints(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(hints(), 2);

    // Nothing to use: no hint.
    game::removeDragHandle(object("Kettle"));
    // With the kettle no longer draggable and this button off, none of the watched things is both
    // usable and on the screen.
    object("Switch").findComponent<game::TapButton>()->setEnabled(false);
    // Long enough for two quiet spells of 4 seconds, so a hint that was merely put off would show
    // up too.
    stepSeconds(8.5);
    EXPECT_EQ(hints(), 2);
}

TEST_F(SmallHandsTest, ASwitchThatDimsWhenOffLooksOffWhileItWorksNoMore) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + R"(,
        {"name": "btnon", "components": [{"type": "Sprite", "color": "#80c0ff"},
                                          {"type": "TapButton", "enabled": false, "dimWhenOff": true}]},
        {"name": "plain", "components": [{"type": "Sprite", "color": "#80c0ff"}, {"type": "TapButton"}]}]})")
              .c_str());
    // The button is loaded disabled, so this frame must already replace the loaded colour with the
    // dimmed one.
    stepFrames(1);
    engine::Sprite& sprite = *object("btnon").findComponent<engine::Sprite>();
    game::TapButton& button = *object("btnon").findComponent<game::TapButton>();
    const engine::Color lit{0x80 / 255.0f, 0xc0 / 255.0f, 1, 1};
    // Compares with a tolerance, because the channels go through float arithmetic on the way to
    // the sprite.
    const auto same = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    };
    const engine::Color off = game::TapButton::dimmed(lit);
    // For this colour the channels add up to about 2.25, so the dimmed sum must stay below about
    // 1.8. The gap between the strongest and weakest channel is about 0.5 and must shrink to under
    // about 0.17.
    EXPECT_LT(off.r + off.g + off.b, (lit.r + lit.g + lit.b) * 0.8f) << "darker";
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}),
              (std::max({lit.r, lit.g, lit.b}) - std::min({lit.r, lit.g, lit.b})) / 3)
        << "greyer";
    EXPECT_TRUE(same(sprite.getColor(), off)) << "off from the start";

    // No frame is stepped between the switch and the check: the colour has to change within
    // setEnabled itself.
    button.setEnabled(true);
    EXPECT_TRUE(same(sprite.getColor(), lit));
    button.setEnabled(false);
    EXPECT_TRUE(same(sprite.getColor(), off));
    object("btnon").setActive(false);
    object("btnon").setActive(true);
    EXPECT_TRUE(same(sprite.getColor(), off)) << "hidden and shown again, still off";
    // Getting the lit colour back also shows that hiding and showing did not store the dimmed
    // colour as the button's own.
    button.setEnabled(true);
    EXPECT_TRUE(same(sprite.getColor(), lit));
    // Hiding the object leaves the button's own enabled flag on, and the colour must follow that
    // flag, not the object's visibility.
    object("btnon").setActive(false);
    EXPECT_TRUE(same(sprite.getColor(), lit)) << "only switching it off dims it";

    // This button has no dimWhenOff, so switching it off must leave its colour alone.
    object("plain").findComponent<game::TapButton>()->setEnabled(false);
    EXPECT_TRUE(same(object("plain").findComponent<engine::Sprite>()->getColor(), lit))
        << "buttons that do not dim keep their colour while off (a grid hiding, a level's gates)";
}

}  // namespace
