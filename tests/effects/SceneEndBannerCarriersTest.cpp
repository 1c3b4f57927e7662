// The effects that also carry the plain scene-completion banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectScene.h"
#include "effects/rightarrow.h"
#include "platform/tween/TweenSystem.h"

namespace {

using effects_test::EffectTest;

class SceneEndBannerCarriersTest : public EffectTest {};

// endscene reached by name slides "next" in; its arrival reaches NextEffect
// on the carrier, which sets the button swaying; OnClickNext keeps the scene.
TEST_F(SceneEndBannerCarriersTest, EachCarrierSlidesTheButtonInSetsItSwayingAndStays) {
    // Each entry serves both as a component type and as the name of the object carrying it, so
    // object(type) finds the carrier.
    const char* carriers[] = {"FanEffect", "FishEffect",  "JumpEffect", "LightEffect", "RotateEffect",
                              "Shake",     "SimpleScale", "TreeEffect", "loopJumping"};
    std::string scene = R"({"objects": [
        {"name": "next", "position": [12, 3, 2]},
        {"name": "subpar", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]},
        {"name": "task5", "components": [{"type": "SoundSource", "clip": "task5", "playOnAwake": false}]},
        {"name": "task4", "components": [{"type": "SoundSource", "clip": "task4", "playOnAwake": false}]})";
    for (const char* type : carriers)
        scene += std::string(R"(, {"name": ")") + type + R"(", "components": [{"type": ")" + type + R"("}]})";
    build((scene + "]}").c_str());
    // The build list holds one scene, so a request for a scene outside it is refused with a log
    // line and the current scene stays.
    eng.setBuildList({"Hall"});
    eng.step(effects_test::kFrame);
    engine::Object& next = object("next");

    for (const char* type : carriers) {
        SCOPED_TRACE(type);
        // The carriers share one button, which the previous round left at its arrival point, so
        // each round puts it back out first.
        next.setPosition({12, 3, 2});
        // Sways and played sounds pile up over the rounds, so the checks compare with the counts
        // taken here instead of with fixed totals.
        const std::size_t swaysBefore = next.findComponents<game::rightarrow>().size();
        const std::size_t soundsBefore = game::testing::playedClips(eng).size();
        object(type).sendMessage("endscene");
        const std::vector<std::string> clips = game::testing::playedClips(eng);
        EXPECT_EQ(std::vector<std::string>(clips.begin() + static_cast<long>(soundsBefore), clips.end()),
                  (std::vector<std::string>{"task5", "task4"}));
        // The slide lasts 60 frames. After 59 no sway may have been added yet; the 60th brings the
        // arrival and exactly one more.
        stepFrames(59);
        EXPECT_EQ(next.findComponents<game::rightarrow>().size(), swaysBefore);
        stepFrames(1);
        EXPECT_EQ(next.position(), (engine::Vec3{8.91f, -1.14f, 2}));
        EXPECT_EQ(next.findComponents<game::rightarrow>().size(), swaysBefore + 1);

        log.clear();
        object(type).sendMessage("OnClickNext");
        stepFrames(2);
        // The carriers here lack their own content, so their own reports may come too.
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                             "Scene \"\" couldn't be loaded: it is not in the build list"),
                  1);
        // Comparing addresses shows that this is still the same button and not one from a reloaded
        // scene.
        EXPECT_EQ(eng.scene().find("next").get(), &next);
        // Ends the tweens still on the button, so that none of them moves it during the next
        // carrier's slide.
        eng.tweens().stop(next);
    }
}

// The tree's tap does nothing, but the wiring finds it.
TEST_F(SceneEndBannerCarriersTest, TheTreeAnswersItsTapWithNothing) {
    build(R"({"objects": [{"name": "tree", "position": [1, 2], "components": [{"type": "TreeEffect"}]}]})");
    eng.step(effects_test::kFrame);
    // Drops anything logged while starting up, so that the check below sees only what the message
    // causes.
    log.clear();
    object("tree").sendMessage("TreeObjEfect");
    stepFrames(10);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(object("tree").position(), (engine::Vec3{1, 2, 0}));
}

}  // namespace
