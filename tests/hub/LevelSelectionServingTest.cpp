/*
 * Steps the fixture hall through serving a customer and checks places, sounds and components at
 * chosen moments. A run first scrolls to the slot, then slides tray and plate under the delivery
 * point; a tap on the tray sends the plate off, the meal follows, and dust and sponge come last.
 * The moments lie shortly before or after each change, so the step lengths in a test add up and
 * cannot be altered one by one.
 */
#include "hub/LevelSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/dg.h"
#include "hub/LevelSelectionHall.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"

namespace {

using namespace hallfixture;
using engine::Vec3;
using engine::testkit::stepSeconds;

TEST_F(LevelSelectionTest, ScrollRoutineWaitsThenBringsTrayAndPlateUnderTheSlot) {
    Hall h;
    h.open(2);
    engine::Object& tray = h.object("Counter/Tray");
    engine::Object& plate = h.object("Counter/Plate");
    engine::Object& content = h.contentParent();

    // Just short of the 2 s wait: nothing may have moved yet.
    stepSeconds(h.eng, 1.9);
    EXPECT_TRUE(near(tray.position(), kTrayStart));
    EXPECT_TRUE(near(plate.position(), kPlateStart));
    EXPECT_TRUE(near(content.position(), {}));

    stepSeconds(h.eng, 0.15);  // just past 2 s: at the slot's x, own y, z 0
    const float slotX = viewOf(2).x;
    EXPECT_TRUE(near(tray.position(), {slotX, kTrayStart.y, 0}));
    EXPECT_TRUE(near(plate.position(), {slotX, kPlateStart.y, 0}));
    // Strictly between 0 and -200, so the content is scrolling and has not jumped to its place.
    EXPECT_LT(content.position().x, 0);
    EXPECT_GT(content.position().x, slotX);
    EXPECT_FALSE(h.slotObject("Food", 2).activeSelf());

    stepSeconds(h.eng, 1.05);  // 3.1 s: the content has arrived, the slide has begun
    EXPECT_TRUE(near(content.position(), viewOf(2)));
    EXPECT_EQ(h.hall().selectedItem(), 2);
    EXPECT_TRUE(h.slotObject("Food", 2).activeSelf());
    EXPECT_LT(tray.localPosition().y, 0);

    stepSeconds(h.eng, 0.4);  // 3.5 s: about halfway, on a straight line
    // It ends under the delivery point of the slot, wherever the scroll could bring its table.
    const float underX = deliveryOf(2).x;
    // The share of the way covered on each axis: x runs from -200 to 20, y from -300 to 259. Equal
    // shares mean a straight line; at one half the tray is near x -90, y -20.5.
    const float alongX = (tray.localPosition().x - slotX) / (underX - slotX);
    const float alongY = (tray.localPosition().y - kTrayStart.y) / (259.0f - kTrayStart.y);
    EXPECT_NEAR(alongX, 0.5f, 0.1f);
    EXPECT_NEAR(alongX, alongY, 1e-3f);

    stepSeconds(h.eng, 0.6);
    EXPECT_TRUE(near(tray.localPosition(), {underX, 259, 0}));
    EXPECT_TRUE(near(plate.localPosition(), {underX, 262.87f, 0}));
}

TEST_F(LevelSelectionTest, TrayTapDeliversThePlateAndTheMealLeavesDust) {
    // For slots 1 and 8 the dish itself stays and its Content shrinks away; for 3 and 6 the whole
    // dish shrinks.
    struct Case {
        int slot;
        bool onlyContentEaten;
    };
    for (const Case c : {Case{1, true}, Case{8, true}, Case{3, false}, Case{6, false}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        Hall h;
        engine::testkit::LogCapture log;
        h.open(c.slot);
        // The slide is over by 4.1 s, as the test above shows, so the tray is at rest when it is
        // tapped.
        stepSeconds(h.eng, 4.2);
        engine::Object& dish = h.slotObject("Food", c.slot);
        engine::Object& plate = h.object("Counter/Plate");
        auto* eating = h.slotObject("Eating", c.slot).findComponent<engine::Animator>();
        engine::Object& tray = h.object("Counter/Tray");

        // Sent straight to the component's object, so no touch or collider takes part.
        h.object("Hall").sendMessage("OnClickTray");
        EXPECT_EQ(log.lines().back(), "TrayClicked");
        EXPECT_EQ(h.playedCount("jump"), 1);
        // Both emitters take the delivery point as it is, z 2 included, while the plate below ends
        // at z 0.
        EXPECT_TRUE(near(h.object("dustpar").position(), deliveryOf(c.slot)));
        EXPECT_TRUE(near(h.object("taskcomplt").position(), deliveryOf(c.slot)));
        // From here on the tray belongs to the scrolled content, so the local position checked
        // later is relative to that.
        EXPECT_EQ(tray.parentPtr(), &h.contentParent());

        stepSeconds(h.eng, 1.05);
        const Vec3 delivery = deliveryOf(c.slot);
        EXPECT_TRUE(near(plate.position(), {delivery.x, delivery.y, 0}));
        EXPECT_TRUE(near(plate.localScale(), {45, 45, 1}));
        EXPECT_FALSE(eating->enabled());

        stepSeconds(h.eng, 1.05);  // 2.1 s: the meal has begun, the tray is gone
        EXPECT_TRUE(near(tray.localPosition(), {0, 619, 0}));
        EXPECT_TRUE(eating->enabled());
        EXPECT_TRUE(h.object("foodeat").findComponent<engine::SoundSource>()->isPlaying());

        stepSeconds(h.eng, 3.8);  // 5.9 s
        EXPECT_TRUE(plate.activeSelf());
        EXPECT_TRUE(eating->enabled());

        stepSeconds(h.eng, 0.2);  // 6.1 s: eaten, dust and sponge handed out
        // x and y go to 0 while z stays 1.
        engine::Object& eaten = c.onlyContentEaten ? *dish.child(0) : dish;
        EXPECT_TRUE(near(eaten.localScale(), {0, 0, 1}));
        if (c.onlyContentEaten) {
            EXPECT_TRUE(near(dish.localScale(), {1, 1, 1}));
        }
        EXPECT_FALSE(eating->enabled());
        EXPECT_FALSE(h.object("foodeat").findComponent<engine::SoundSource>()->isPlaying());
        EXPECT_FALSE(plate.activeSelf());
        engine::Object& dust = h.slotObject("Dust", c.slot);
        EXPECT_TRUE(dust.findComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(near(h.object("Sponge").position(), dust.position()));
        EXPECT_TRUE(h.object("Sponge").findComponent<engine::BoxCollider>()->enabled());
        // The scene text gives the sponge no such component, so finding one shows that it was
        // added during the run.
        EXPECT_NE(h.object("Sponge").findComponent<game::dg>(), nullptr);
        stepSeconds(h.eng, 1.0);
        EXPECT_NEAR(dust.findComponent<engine::Sprite>()->alpha(), 1.0f, 1e-4f);
        // Another slot's dust stays off. Slot 3 is compared with 6, since it cannot be its own
        // counterexample.
        EXPECT_FALSE(h.slotObject("Dust", c.slot == 3 ? 6 : 3).findComponent<engine::BoxCollider>()->enabled());
    }
}

TEST_F(LevelSelectionTest, SlotWithoutTablesIsReportedNotServed) {
    Hall h;
    engine::testkit::LogCapture log;
    // The lists hold elements 0 to 8, so 9 is the first index without a table.
    h.open(kSlots);  // one past the last table
    stepSeconds(h.eng, 4.2);
    h.object("Hall").sendMessage("OnClickTray");
    // Longer than a full meal, which is over by 6.1 s, so a late step would show up too.
    stepSeconds(h.eng, 7.0);
    EXPECT_EQ(h.hall().selectedItem(), kSlots);
    EXPECT_NE(
        std::find_if(log.lines().begin(), log.lines().end(),
                     [](const std::string& line) { return line.find("missing element 9 of") != std::string::npos; }),
        log.lines().end());
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_FALSE(h.slotObject("Food", slot).activeSelf()) << slot;
}

TEST_F(LevelSelectionTest, SpongeRestIsAWorldPosition) {
    Hall h;
    h.open(0);
    h.object("Sponge").setParent(&h.object("Counter"));
    // The parent is moved off the origin on purpose: a rest position set as a local one would end
    // up 100 off in x and y.
    h.object("Counter").setPosition({100, 100, 0});
    h.object("Hall").sendMessage("DustCleanerWorkingComplete");
    EXPECT_TRUE(near(h.object("Sponge").position(), game::LevelSelection::kSpongeRest));
}

}  // namespace
