// The helpers that make every touch answered and show a child what to do:
// things that wiggle when tapped, the scroll hints, the idle hint and the
// switch that looks off once spent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/IdleHint.h"
#include "effects/TouchAnswer.h"
#include "effects/ScrollHint.h"
#include "effects/TouchWiggle.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ScrollView.h"

namespace {

using effects_test::EffectTest;
using engine::Vec3;

// The fixture adds nothing to EffectTest; it only gives these tests a suite name of their own.
class SmallHandsTest : public EffectTest {};

// Each style gets a fresh scene and three taps, then time to settle. The checks in mid-wiggle show
// which part of the pose the style moves, and the ones at the end show that nothing of it stays.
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
        // Each round builds a "Tank" again, so the one from the round before has to go first or
        // the lookup by name could meet two.
        clearScene();
        build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + R"(,
            {"name": "Tank", "position": [2, 1], "scale": [1.5, 1.5, 1], "rotation": [0, 0, 10], "components": [
                {"type": "BoxCollider", "size": [2, 2, 0.2]},
                {"type": "TapButton", "targetObject": "Tank", "TouchUp": "Wiggle", "targetScale": 1},
                {"type": "TouchWiggle", "style": )" +
               std::to_string(c.style) + "}]}]}")
                  .c_str());
        // The pose is read after the first frame and before any touch, so it is the rest that
        // later checks compare with. It is uneven on purpose of the test: scale 1.5 and a turn of
        // 10 degrees would show a wiggle that comes back to scale 1 or angle 0 instead.
        stepFrames(1);
        engine::Object& tank = object("Tank");
        const Vec3 position = tank.localPosition(), scale = tank.localScale(), rotation = tank.localEulerAngles();

        // Three quick taps, each in the middle of the one before.
        for (int tap = 0; tap < 3; ++tap) {
            // The finger aims at the fixed world point (2, 1), not at the tank's present place,
            // which a hop may have shifted.
            const engine::Vec2 at = game::testing::screenOf(eng, {2, 1, 0});
            eng.input().touchDown(0, at);
            // Two frames down and eight after the lift make ten frames a tap, so the checks below
            // and the next press come about 0.13 s after the lift, while the wiggle still runs.
            stepFrames(2);
            eng.input().touchUp(0, at);
            stepFrames(8);
            // The comparison is exact in both directions: the part that the style moves must
            // differ from rest, and the other two must equal it to the last bit. A swing that also
            // touched the scale would fail here.
            EXPECT_EQ(tank.localPosition() != position, c.moves) << "tap " << tap;
            EXPECT_EQ(tank.localScale() != scale, c.scales) << "tap " << tap;
            EXPECT_EQ(tank.localEulerAngles() != rotation, c.turns) << "tap " << tap;
        }
        // After 1.5 s without a touch the wiggle is over. If a tap took the pose it found in
        // mid-wiggle as its rest, the offsets of the three taps would add up and still be there
        // now.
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

// The content is 40 wide and the view 16, so the content can travel 24: its x runs from 0 at the
// start to -24 at the far end. Both arrows move it by a stride of 6, and the expected positions
// below follow from that.
TEST_F(SmallHandsTest, ScrollHintsShowWhereThereIsMoreAndATapGlidesOneStrideThatWay) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kHall).c_str());
    stepFrames(2);
    engine::ScrollView& view = *object("Scroll View").findComponent<engine::ScrollView>();
    engine::Object& content = object("Scroll View/Content");
    // An arrow counts as shown only when it can be both seen and tapped, so picture and button
    // have to be enabled together.
    const auto shown = [&](const char* arrow) {
        return object(arrow).findComponent<engine::Sprite>()->enabled() &&
               object(arrow).findComponent<game::TapButton>()->enabled();
    };
    // Runs the glide to its end. It must follow a tap that has already set the content moving,
    // since a velocity of zero ends the loop at once. The limit of 600 frames turns a glide that
    // never stops into a failed position check instead of a hang, and the extra frame lets the
    // arrows catch up with the resting place.
    const auto settle = [&] {
        for (int frame = 0; frame < 600 && view.velocity() != engine::Vec2{}; ++frame) stepFrames(1);
        stepFrames(1);
    };
    EXPECT_TRUE(shown("More"));
    EXPECT_FALSE(shown("Back Again")) << "at the start of the hall";

    tap(object("More"));
    settle();
    // One stride from the start: 0 - 6 = -6.
    EXPECT_NEAR(content.position().x, -6, 0.05f);
    EXPECT_TRUE(shown("More"));
    EXPECT_TRUE(shown("Back Again")) << "in the middle: more both ways";

    // Jumps to the far end, where the content's x is -24. The frame after it is needed because the
    // hints follow the view as frames run.
    view.setNormalizedPosition({1, 0});
    stepFrames(1);
    EXPECT_FALSE(shown("More")) << "at the far end the arrow no longer points on";
    EXPECT_TRUE(shown("Back Again"));
    tap(object("Back Again"));
    settle();
    // One stride back from the far end: -24 + 6 = -18.
    EXPECT_NEAR(content.position().x, -18, 0.05f);

    // At -18 there is more hall on both sides, so the only thing that can hide both arrows now is
    // that scrolling is off.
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

// The kettle is not in the hint's "taps" list and is found by its drag handle. "Spent" and "Far
// Away" are in the list but stay out of the hint, the first because its button is off, the second
// because x = 30 lies outside the picture.
TEST_F(SmallHandsTest, AfterAQuietSpellWhatCanBeUsedNowWigglesAndATouchPutsTheHintOff) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kKitchen).c_str());
    // Counts the hints given so far by their log lines; each line that starts with "hint: " adds
    // one.
    const auto hints = [&] {
        long n = 0;
        for (const std::string& line : log.lines()) n += line.starts_with("hint: ");
        return n;
    };
    // The quiet time is 4 s, so the two steps stand on either side of it: nothing at 3.9 s, one
    // hint by 4.1 s.
    stepSeconds(3.9);
    EXPECT_EQ(hints(), 0);
    stepSeconds(0.2);
    ASSERT_EQ(hints(), 1);
    EXPECT_EQ(log.lines().back(), "hint: Kettle, Switch") << "the draggable and the switched-on button on the screen";
    stepFrames(6);
    EXPECT_NE(object("Kettle").localEulerAngles().z, 0) << "a gentle wiggle";
    stepSeconds(1);
    // Compared as a distance between angles, because a turn just below 0 may read back as almost
    // 360.
    EXPECT_LT(effects_test::angleApart(object("Kettle").localEulerAngles().z, 0), 1e-3f) << "and back";

    // The child touches the screen: the count starts again from the lift.
    stepSeconds(2);
    // The touch comes a little over 3 s after the first hint, before a second one is due. The
    // finger then rests for 3 s, so a count that began at the press would reach 4 s only one
    // second after the lift and fail the check at 3.9 s.
    eng.input().touchDown(0, {100, 100});
    stepSeconds(3);
    eng.input().touchUp(0, {100, 100});
    stepSeconds(3.9);
    EXPECT_EQ(hints(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(hints(), 2);

    // Nothing to use: no hint.
    game::removeDragHandle(object("Kettle"));
    object("Switch").findComponent<game::TapButton>()->setEnabled(false);
    // More than twice the quiet time passes, so a hint that was merely late would show up as well.
    stepSeconds(8.5);
    EXPECT_EQ(hints(), 2);
}

// A kitchen of pictures: a crate (a picture and its label), a switch that
// is not on yet, one that is on, a jar that is sliding in, a mat at the
// bottom edge, the wall behind it all, and the scene's touch answer.
constexpr const char* kPictures = R"(,
    {"name": "Wall", "components": [{"type": "Sprite", "picture": "tea/crate", "size": [20, 12], "sortOrder": -10}]},
    {"name": "Crate", "position": [-4, 1], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [2, 2]}], "children": [
        {"name": "Label", "position": [0, -0.5], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [1, 0.5], "sortOrder": 1}]}]},
    {"name": "Not Yet", "position": [0, 1], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [2, 2]}, {"type": "BoxCollider", "size": [2, 2, 0.2]},
        {"type": "TapButton", "enabled": false, "targetScale": 1}]},
    {"name": "On", "position": [4, 1], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [2, 2]}, {"type": "BoxCollider", "size": [2, 2, 0.2]},
        {"type": "TapButton", "targetScale": 1}]},
    {"name": "Jar", "position": [-4, -2.5], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [1.5, 1.5]}]},
    {"name": "Mat", "position": [4, -4.8], "components": [{"type": "Sprite", "picture": "tea/crate", "size": [3, 1]}]},
    {"name": "Answer", "components": [{"type": "TouchAnswer"}]}]})";

// Each case makes one press and compares the scales, the turns and the sounds with those from just
// before it. The scene is built once and carries over from case to case, so their order and timing
// matter.
TEST_F(SmallHandsTest, EveryPictureAnswersATapAndOneWhoseTurnHasNotComeSaysNotYet) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + kPictures).c_str());
    stepFrames(1);
    // Moving already: the jar slides right all through the cases.
    eng.tweens().moveTo(object("Jar"), engine::TweenOptions{}.toXY(-1, -2.5).over(20));
    struct Case {
        const char* what;
        // Where the finger goes: this far from that object.
        const char* on;
        // World units from the object's centre. The crate cases use 0.5 upwards because the label
        // covers y 0.25 to 0.75; the finger at y 1.5 meets the crate alone. The wall case goes to
        // (0, -2.5), where no other picture lies.
        engine::Vec3 offset;
        const char* moves;  // "" for nothing
        bool scales, turns;
        const char* sound;  // "" for none from the answer
        // Screen units, added after the point has been turned into screen coordinates, unlike the
        // offset above.
        engine::Vec2 slide = {};
    };
    const Case cases[] = {
        {"a picture wobbles with a pop", "Crate", {0, 0.5f, 0}, "Crate", true, false, "pop"},
        {"its label is part of it", "Label", {}, "Crate", true, false, "pop"},
        {"a button whose turn has not come shakes its head", "Not Yet", {}, "Not Yet", false, true, "not-yet"},
        {"a switched-on button is left to itself", "On", {}, "", false, false, ""},
        {"a thing already moving only sounds", "Jar", {}, "", false, false, "pop"},
        {"the bottom edge takes no taps", "Mat", {}, "", false, false, ""},
        {"the wall is no thing", "Wall", {0, -2.5f, 0}, "", false, false, ""},
        {"a press that slides away is no tap", "Crate", {0, 0.5f, 0}, "", false, false, "", {120, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the wobble of the case before die out, so that the values read next are those at
        // rest. A case takes about 0.8 s, so the eight end after some 6 s, well within the jar's
        // slide of 20 s.
        stepSeconds(0.6);
        const std::vector<std::string> names = {"Crate", "Not Yet", "On"};
        std::vector<Vec3> scales, turns;
        for (const std::string& n : names) {
            scales.push_back(object(n.c_str()).localScale());
            turns.push_back(object(n.c_str()).localEulerAngles());
        }
        const Vec3 jarScale = object("Jar").localScale();
        // The list of played clips keeps growing through the cases, so this count marks where the
        // sounds of this one begin.
        const std::size_t soundsBefore = game::testing::playedClips(eng).size();
        // Taken from where the object is now, since the jar has slid on since the scene was built.
        const engine::Vec2 at = game::testing::screenOf(eng, object(c.on).position() + c.offset);
        eng.input().touchDown(0, at);
        stepFrames(2);
        // Only x decides whether a move is sent before the lift, so a new sliding case needs an x
        // other than 0.
        if (c.slide.x != 0) {
            eng.input().touchMove(0, {at.x + c.slide.x, at.y + c.slide.y});
            stepFrames(2);
        }
        eng.input().touchUp(0, {at.x + c.slide.x, at.y + c.slide.y});
        stepFrames(6);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The thing that moves need not be the one touched: a tap on "Label" expects "Crate"
            // to wobble. An empty name matches none of the three, so then they all have to stand
            // still.
            const bool mine = names[i] == c.moves;
            EXPECT_EQ(object(names[i].c_str()).localScale() != scales[i], mine && c.scales) << names[i];
            EXPECT_EQ(object(names[i].c_str()).localEulerAngles() != turns[i], mine && c.turns) << names[i];
        }
        EXPECT_EQ(object("Jar").localScale(), jarScale) << "the jar's own motion is left alone";
        const std::vector<std::string> clips = game::testing::playedClips(eng);
        const std::vector<std::string> now(clips.begin() + static_cast<long>(soundsBefore), clips.end());
        // An empty string starts with its terminating zero, which makes the expected list empty.
        // Whole lists are compared, so a sound played twice fails too.
        EXPECT_EQ(now, *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }

    // Taps in a row never make a thing grow or lean: each wobble starts from its rest.
    const Vec3 rest = object("Crate").localScale();
    // Each tap takes five frames, about 0.08 s, so the later ones land in the wobble of the one
    // before.
    for (int t = 0; t < 5; ++t) {
        const engine::Vec2 at = game::testing::screenOf(eng, {-4, 1.5f, 0});
        eng.input().touchDown(0, at);
        stepFrames(2);
        eng.input().touchUp(0, at);
        stepFrames(3);
    }
    // Long enough for the wobble to end and for the jar to finish its slide from x = -4 to -1.
    stepSeconds(20);
    EXPECT_LT(effects_test::distance(object("Crate").localScale(), rest), 1e-4f);
    EXPECT_LT(effects_test::angleApart(object("Not Yet").localEulerAngles().z, 0), 1e-3f);
    EXPECT_EQ(object("Jar").position().x, -1) << "the jar arrived where it was going";
}

// The dimmed look has to follow the button's own enabled state, not the object being hidden, and
// the lit colour has to survive any such change unharmed.
TEST_F(SmallHandsTest, ASwitchThatDimsWhenOffLooksOffWhileItWorksNoMore) {
    build((std::string(R"({"objects": [)") + game::testing::kMainCameraJson + R"(,
        {"name": "btnon", "components": [{"type": "Sprite", "color": "#80c0ff"},
                                          {"type": "TapButton", "enabled": false, "dimWhenOff": true}]},
        {"name": "plain", "components": [{"type": "Sprite", "color": "#80c0ff"}, {"type": "TapButton"}]}]})")
              .c_str());
    stepFrames(1);
    engine::Sprite& sprite = *object("btnon").findComponent<engine::Sprite>();
    game::TapButton& button = *object("btnon").findComponent<game::TapButton>();
    const engine::Color lit{0x80 / 255.0f, 0xc0 / 255.0f, 1, 1};
    const auto same = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    };
    const engine::Color off = game::TapButton::dimmed(lit);
    // The lit colour is about (0.50, 0.75, 1), a sum of 2.25, so the dimmed one must stay below
    // 1.80. Its spread between strongest and weakest channel, 0.50 when lit, must fall below 0.17.
    EXPECT_LT(off.r + off.g + off.b, (lit.r + lit.g + lit.b) * 0.8f) << "darker";
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}),
              (std::max({lit.r, lit.g, lit.b}) - std::min({lit.r, lit.g, lit.b})) / 3)
        << "greyer";
    EXPECT_TRUE(same(sprite.getColor(), off)) << "off from the start";

    // No frame runs between these calls and their checks: the colour has to change within
    // setEnabled itself.
    button.setEnabled(true);
    EXPECT_TRUE(same(sprite.getColor(), lit));
    button.setEnabled(false);
    EXPECT_TRUE(same(sprite.getColor(), off));
    // The button is off during the hiding and showing. Dimming the colour a second time would fail
    // the next check, and taking the dimmed colour for the lit one would fail the one after the
    // button is switched on again.
    object("btnon").setActive(false);
    object("btnon").setActive(true);
    EXPECT_TRUE(same(sprite.getColor(), off)) << "hidden and shown again, still off";
    button.setEnabled(true);
    EXPECT_TRUE(same(sprite.getColor(), lit));
    object("btnon").setActive(false);
    EXPECT_TRUE(same(sprite.getColor(), lit)) << "only switching it off dims it";

    object("plain").findComponent<game::TapButton>()->setEnabled(false);
    EXPECT_TRUE(same(object("plain").findComponent<engine::Sprite>()->getColor(), lit))
        << "buttons that do not dim keep their colour while off (a grid hiding, a level's gates)";
}

}  // namespace
