/*
 * Drives the hall's level selection through a fixture scene and checks what it shows at start-up,
 * what its messages change and which scene it loads next. Each test builds its own Hall, opens it
 * with an ActiveChars value, acts on it by message or direct call, steps the engine's clock and
 * reads the scene objects back. ActiveChars links the tests: 0 opens a free hall, a slot number
 * opens one that serves that slot, and launching a level writes it again. Preferences go in before
 * the hall opens. Table-driven tests take a new Hall for each case, so no scene state passes from
 * one case to the next.
 */
#include "hub/LevelSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/PrefKeys.h"
#include "hub/LevelSelectionHall.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"

namespace {

using namespace hallfixture;
using engine::Vec3;

// The sprite is used without a null check, so the object passed in must carry one.
std::string pictureOf(engine::Object& object) { return object.findComponent<engine::Sprite>()->picture.name; }

TEST_F(LevelSelectionTest, StartUpServesOnlyTheSlotThatWasCooked) {
    struct Case {
        int activeChars;
        bool serving;
    };
    for (const Case c : {Case{0, false}, Case{3, true}, Case{5, true}, Case{7, true}}) {
        SCOPED_TRACE("ActiveChars " + std::to_string(c.activeChars));
        Hall h;
        h.open(c.activeChars);
        EXPECT_EQ(&h.hall(), h.object("Hall").findComponent<game::LevelSelection>());
        // Serving and scrolling exclude each other: ActiveChars 0 leaves the scroll and bubbles 1
        // and up live, while 3, 5 and 7 switch them all off.
        EXPECT_EQ(h.scrolling(), !c.serving);
        for (int slot = 1; slot < kSlots; ++slot) EXPECT_EQ(h.bubbleEnabled(slot), !c.serving) << "bubble " << slot;
        // Slots count from 1, so the bubble of element 0 stays off whether or not a dish is
        // served.
        EXPECT_FALSE(h.bubbleEnabled(0));

        // The checks above read the hall as it opens; those below read it after 4.2 seconds, once
        // the tray and the content have reached their places.
        engine::testkit::stepSeconds(h.eng, 4.2);
        EXPECT_EQ(h.hall().selectedItem(), c.serving ? c.activeChars : 0);
        for (int slot = 0; slot < kSlots; ++slot) {
            EXPECT_EQ(h.slotObject("Food", slot).activeSelf(), c.serving && slot == c.activeChars) << "dish " << slot;
            // Slots 3, 5 and 7 have no variant: the dish keeps the scene's sprites, even the tea cup of slot 1.
            EXPECT_EQ(pictureOf(h.slotObject("Food", slot)), "scene/dish");
            EXPECT_EQ(pictureOf(*h.slotObject("Food", slot).child(0)), "scene/content");
            EXPECT_EQ(pictureOf(*h.slotObject("Food", slot).child(1)), "scene/back");
        }
        const Vec3 tray = h.object("Counter/Tray").position();
        // Under the delivery point of the slot, wherever the scroll could bring its table.
        EXPECT_TRUE(c.serving ? near(tray, {deliveryOf(c.activeChars).x, 259, 0}) : near(tray, kTrayStart));
        EXPECT_TRUE(near(h.contentParent().position(), c.serving ? viewOf(c.activeChars) : Vec3{}));
    }
}

TEST_F(LevelSelectionTest, StoredChoicesDressTheServedDish) {
    struct Case {
        const char* key;
        int stored;  // 0: nothing stored
        int slot;
        int child;  // -1: the dish's own sprite
        std::string expected;
    };
    // Traced for the second row: 2 is stored as the cup type, slot 1 is served, and the dish's
    // child 1 must show "cups/back2". The rows with 0 expect the pictures of choice 1, the
    // fallback when nothing was chosen.
    const Case cases[] = {
        {game::prefkeys::CupType, 2, 1, -1, "cups/front2"},    {game::prefkeys::CupType, 2, 1, 1, "cups/back2"},
        {game::prefkeys::CupType, 0, 1, -1, "cups/front1"},    {game::prefkeys::CupType, 0, 1, 1, "cups/back1"},
        {game::prefkeys::ShakeType, 3, 2, 0, "shakes/fruit3"}, {game::prefkeys::MeatType, 2, 4, -1, "meat/cut2"},
        {game::prefkeys::LayerType, 0, 6, 0, "pasta/layer1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " child " + std::to_string(c.child));
        Hall h;
        // Written before the hall opens, so the choice is in place whenever the hall reads it. A 0
        // skips the write, which tests an absent key and not a stored zero.
        if (c.stored) h.eng.prefs().setInt(c.key, c.stored);
        h.open(c.slot);
        engine::Object& dish = h.slotObject("Food", c.slot);
        EXPECT_EQ(pictureOf(c.child < 0 ? dish : *dish.child(c.child)), c.expected);
    }
}

TEST_F(LevelSelectionTest, BubbleButtonsSwitchFromOneUpAndLeaveElementZero) {
    Hall h;
    h.open(0);
    // Element 0 starts disabled, so it is enabled by hand here; otherwise a DisableAllBtn that
    // wrongly reached it would go unnoticed.
    h.object("Scroll View/Viewport/Content/Bubble0").findComponent<game::TapButton>()->setEnabled(true);
    h.hall().DisableAllBtn();
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_FALSE(h.bubbleEnabled(slot)) << slot;
    EXPECT_TRUE(h.bubbleEnabled(0));

    // The same trick mirrored: element 0 is off before the enabling call, so it would show if the
    // call touched it.
    h.object("Scroll View/Viewport/Content/Bubble0").findComponent<game::TapButton>()->setEnabled(false);
    h.object("Hall").sendMessage("EnableAllBtn");
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_TRUE(h.bubbleEnabled(slot)) << slot;
    EXPECT_FALSE(h.bubbleEnabled(0));
}

TEST_F(LevelSelectionTest, LaunchAndBackRecordTheSlotBeforeLoading) {
    struct Case {
        const char* method;
        int arg;  // 0: no argument
        int activeChars;
        const char* scene;
    };
    // The extra levels share scenes with levels 1 and 2 but record slots 7 and 8, so the recorded
    // slot is what tells them apart. Back records 0, which opens a free hall.
    for (const Case c :
         {Case{"LoadLevel", 4, 4, "Food4"}, Case{"LoadLevel", 1, 1, "Food1"}, Case{"ExtraLevel1", 0, 7, "Food1"},
          Case{"ExtraLevel2", 0, 8, "Food2"}, Case{"Back", 0, 0, "MainMenu"}}) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.arg));
        Hall h;
        // No case expects 3, so every expected ActiveChars value differs from the one the hall
        // opened with and must have been written by the call.
        h.open(3);
        if (c.arg)
            h.object("Hall").sendMessage(c.method, engine::Arg(c.arg));
        else
            h.object("Hall").sendMessage(c.method);
        // Read before any step, so the slot has to be recorded within the call itself; the scene
        // name is read one frame later.
        EXPECT_EQ(game::GameManager::Instance().ActiveChars, c.activeChars);
        h.eng.step(1.0 / 60);
        EXPECT_EQ(h.eng.sceneName(), c.scene);
    }
}

TEST_F(LevelSelectionTest, CustomerTapRestsItsButtonHalfASecondAndLaughs) {
    Hall h;
    h.open(0);
    engine::Object& customer = h.slotObject("Customer", 2);
    auto* button = customer.findComponent<game::TapButton>();
    engine::testkit::LogCapture log;
    // Enough taps to meet every animation draw, including the one without animation.
    for (int tap = 0; tap < 12; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        const std::size_t soundsBefore = h.audio->played().size();
        h.object("Hall").sendMessage("CharAnimHandling", engine::Arg(2));
        EXPECT_FALSE(button->enabled());
        // Exactly one sound for each tap. The assertion stops the test here, because back() on an
        // empty list is undefined.
        ASSERT_EQ(h.audio->played().size(), soundsBefore + 1);
        const std::string laugh = h.audio->played().back().clip;
        EXPECT_TRUE(laugh == "ha1" || laugh == "ha2" || laugh == "ha3") << laugh;
        // Every tap moves the customer, whichever animation was drawn.
        engine::Object& figure = *customer.child(0);
        // An animation may move, scale or turn the figure, so all three are sampled and a change
        // in any one counts as motion.
        const auto pose = [&] {
            return std::vector<engine::Vec3>{figure.localPosition(), figure.localScale(),
                                             figure.child(0)->localEulerAngles()};
        };
        const std::vector<engine::Vec3> rest = pose();
        // The steps bracket the half second: after 0.2 + 0.25 = 0.45 s the button is still off,
        // and 0.1 s later, at 0.55 s, it is on again.
        engine::testkit::stepSeconds(h.eng, 0.2);
        EXPECT_NE(pose(), rest);
        engine::testkit::stepSeconds(h.eng, 0.25);
        EXPECT_FALSE(button->enabled());
        engine::testkit::stepSeconds(h.eng, 0.1);
        EXPECT_TRUE(button->enabled());
        engine::testkit::stepSeconds(h.eng, 1.0);
    }
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "jumpAnimation"), log.lines().end());
}

TEST_F(LevelSelectionTest, WatchVideoPopupOpensAndCloses) {
    Hall h;
    h.open(0);
    h.object("Hall").sendMessage("WatchAdsPopOpenForCoin");
    // No step lies between message and check: the popup opens and closes within the call.
    EXPECT_TRUE(h.object("Popup").activeSelf());
    h.object("Hall").sendMessage("WatchAdsPopClose");
    EXPECT_FALSE(h.object("Popup").activeSelf());
}

TEST_F(LevelSelectionTest, ThinkingBubbleActiveGrowsTheBubbleAndEnablesIt) {
    Hall h;
    h.open(2);
    engine::Object& bubble = h.slotObject("Bubble", 5);
    // Shrunk to nothing first, so the full scale read 1.1 seconds later can only come from growth.
    // The hall opened serving slot 2, so the bubbles start disabled and only number 5 may change.
    bubble.setLocalScale({0, 0, 0});
    h.object("Hall").sendMessage("ThinkingBubbleActive", engine::Arg(5));
    EXPECT_TRUE(h.bubbleEnabled(5));
    EXPECT_FALSE(h.bubbleEnabled(4));
    engine::testkit::stepSeconds(h.eng, 1.1);
    EXPECT_TRUE(near(bubble.localScale(), {1, 1, 1}));
}

}  // namespace
