/*
 * Builds a small scene by hand and compares its dump as one text, so spacing, order and rounding
 * are all fixed. Replay output is compared by the same lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "run/ObjectDump.h"
#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace {

TEST(ObjectDumpTest, PrintsOneFixedLinePerObjectAfterAHeader) {
    engine::Engine eng;
    engine::Scene& scene = eng.scene();
    auto& hall = scene.createObject("Hall");
    hall.setPosition({2, 1, 0});
    hall.setLocalEulerAngles({0, 0, 90});
    hall.setLocalScale({2, 2, 1});
    auto& table = scene.createObject("Table 1", &hall);
    // Doubled by Hall's scale to (2, 0), turned by 90 degrees to (0, 2) and moved by (2, 1), this
    // prints as (2.00, 3.00). The scale column stays local: 1.00, not 2.00.
    table.setLocalPosition({1, 0, 0});
    auto& sprite = table.addComponent<engine::Sprite>();
    sprite.sortOrder = -3;
    sprite.setAlpha(0.25f);
    sprite.setSprite({"cups/blue"});
    auto& asleep = scene.createObject("Asleep");
    asleep.setActive(false);
    scene.createObject("Under asleep", &asleep).setLocalPosition({-0.001f, 0.004f, 0});
    // Rounded to two places this would read 360.00; the dump has to show 0.00.
    scene.createObject("Nearly round").setLocalEulerAngles({0, 0, 359.999f});
    // One step of half a second gives the header its 0.500 s.
    eng.step(0.5);

    std::ostringstream out;
    headless::dumpScene(scene, out);
    EXPECT_EQ(out.str(),
              "== dump at 0.500 s: 5 objects ==\n"
              "Hall active=1 pos=(2.00, 1.00, 0.00) scale=(2.00, 2.00, 1.00) rotz=90.00 alpha=- order=- pic=-\n"
              // Scaled by two and turned a quarter by its parent.
              "Hall/Table 1 active=1 pos=(2.00, 3.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=90.00 alpha=0.25 order=-3 pic=cups/blue\n"
              "Asleep active=0 pos=(0.00, 0.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
              // Active itself, but not in the hierarchy; tiny values print as 0.00, never -0.00.
              "Asleep/Under asleep active=0 pos=(0.00, 0.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- "
              "order=- pic=-\n"
              "Nearly round active=1 pos=(0.00, 0.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n");
}

}  // namespace
