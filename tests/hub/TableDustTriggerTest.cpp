/*
 * Checks what happens when colliders enter the dust that a meal leaves on a table. The fixture
 * serves slot 5 and waits until the dust is opaque; the tests then move objects off and onto it,
 * one engine step per move, so that physics reports a new entry. They follow the fading dust
 * through to the payout and the freed hall, compare the sponge with an untagged object, and look
 * at the colour a rub writes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "coins/ScoreHandling.h"
#include "frame/PrefKeys.h"
#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "frame/dg.h"
#include "hub/ServingHall.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/ScrollView.h"
#include "support/LogCapture.h"

namespace {

using hub_test::HallGame;

constexpr int kSlot = 5;

// The game is a member, so each test has its own. It is built before SetUp runs, which does no
// harm because its constructor loads no scene and leaves the shared state alone.
class TableDustTriggerTest : public ::testing::Test {
protected:
    void SetUp() override { hub_test::resetGameState(); }
    void TearDown() override { hub_test::resetGameState(); }

    // Serves slot 5, lets the customer eat and waits for the dust's fade-in.
    void serveAndEat() {
        game.returnWithDish(kSlot);
        game.hall().startRoutine("OnClickTray");
        // 6 s for the serving and the meal, then 1.2 s in which the dust goes from the alpha 0 of
        // tableJson to 1.
        game.stepSeconds(6.0 + 1.2);
    }

    engine::Sprite& dust() { return *game.table(kSlot, "Dust").getComponent<engine::Sprite>(); }
    engine::ParticleEmitter& emitter(const char* name) {
        return *game.find(name).getComponent<engine::ParticleEmitter>();
    }

    // The sponge leaves the dust and comes back, as a drag over it does.
    void rub(engine::Object& sponge) {
        const engine::Vec3 onDust = game.table(kSlot, "Dust").position();
        sponge.setPosition({onDust.x + hub_test::kSpongeAway, onDust.y, onDust.z});
        // The step between the two moves is what makes this a rub: physics has to see the sponge
        // outside once, or its return would be no new entry.
        game.eng.step(hub_test::kFrame);
        sponge.setPosition(onDust);
        game.eng.step(hub_test::kFrame);
    }

    // Stops at the first disabled bubble, so a false result says that at least one is off, not
    // that all are.
    bool everyBubbleEnabled() {
        for (int slot = 1; slot <= hub_test::kSlots; ++slot) {
            if (!game.find("Bubbles")
                     .findChild("Bubble" + std::to_string(slot))
                     ->getComponent<game::TapButton>()
                     ->enabled())
                return false;
        }
        return true;
    }

    HallGame game;
};

TEST_F(TableDustTriggerTest, ElevenRubsFromFullDustCleanTheTableAndFreeTheHall) {
    serveAndEat();
    engine::Object& sponge = game.find("Sponge");
    ASSERT_FLOAT_EQ(dust().alpha(), 1);
    ASSERT_EQ(sponge.position(), game.table(kSlot, "Dust").position()) << "the sponge lies on the dust";
    ASSERT_FALSE(everyBubbleEnabled());
    game::ScoreHandling& purse = *game::ScoreHandling::instance;
    const int coinsBefore = purse.MainScore;

    float expected = 1;
    for (int rubs = 1; rubs <= 10; ++rubs) {
        SCOPED_TRACE("rub " + std::to_string(rubs));
        // Stopped before the rub, so finding it playing afterwards proves that this rub started
        // it.
        emitter("dustpar").stop();
        rub(sponge);
        // Resting on the dust is no rub: only entries count.
        engine::testkit::stepFrames(game.eng, 3);
        // Lowered by the same float step as the dust instead of computed as 1 - 0.1 * rubs.
        // EXPECT_FLOAT_EQ allows 4 units in the last place, which is almost nothing near zero, so
        // the tenth comparison needs the same rounding remainder.
        expected -= 0.1f;
        EXPECT_FLOAT_EQ(dust().alpha(), expected);
        EXPECT_TRUE(emitter("dustpar").isPlaying());
        EXPECT_EQ(purse.MainScore, coinsBefore);
    }
    // Float steps of 0.1 leave the dust just below zero, not at it.
    EXPECT_LT(dust().alpha(), 0);
    // Ten subtractions of 0.1f from 1 leave about -7e-8. The table still counts as dusty then; it
    // takes the eleventh entry, which finds no alpha above zero, to finish the cleaning.
    EXPECT_GT(dust().alpha(), -1e-6f);
    EXPECT_FALSE(emitter("taskcomplt").isPlaying());
    EXPECT_FALSE(game.find("Scroll View").getComponent<engine::ScrollView>()->scrollingEnabled());

    // Started just before the last rub, so the lines searched below come from that rub alone.
    engine::testkit::LogCapture log;
    rub(sponge);

    EXPECT_EQ(purse.MainScore, coinsBefore + 20);
    // The default of -1 cannot pass for a stored score, so a missing key fails here too.
    EXPECT_EQ(game.eng.prefs().getInt(game::prefkeys::TotalScore, -1), coinsBefore + 20);
    EXPECT_TRUE(emitter("taskcomplt").isPlaying());
    EXPECT_TRUE(game.find("Scroll View").getComponent<engine::ScrollView>()->scrollingEnabled());
    EXPECT_TRUE(everyBubbleEnabled());
    EXPECT_EQ(sponge.findComponent<game::dg>(), nullptr);
    EXPECT_EQ(sponge.findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(sponge.getComponent<engine::Sprite>()->sortOrder, 33);
    EXPECT_EQ(sponge.localPosition(), (engine::Vec3{927.3f, 250.7f, -89.76757f}));
    const auto& lines = log.lines();
    const auto cleaned = std::find(lines.begin(), lines.end(), "sponj in else ");
    ASSERT_NE(cleaned, lines.end());
    // The search starts at the line found before, so it also checks the order: the cleaning is
    // logged first, the freed bubble after it.
    EXPECT_NE(std::find(cleaned, lines.end(), "Next Char bubble Active"), lines.end());

    // Played after the purse's own sounds: one cheer and one voice line.
    const auto clips = game::testing::playedClips(game.eng);
    // All the "random" sounds share the clip "yay" and all the "v" sounds share "pop", so the
    // counts hold whichever number is picked.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "yay"), 1);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "pop"), 1);

    // Without its collider the sponge cannot rub again in this visit.
    engine::testkit::stepFrames(game.eng, 2);
    rub(sponge);
    EXPECT_EQ(purse.MainScore, coinsBefore + 20);
}

TEST_F(TableDustTriggerTest, EveryEntryIsLoggedButOnlyTheSpongeRubs) {
    serveAndEat();
    // Gets a collider and a body like the sponge but not its "dust" tag, so the tag is what the
    // two cases tell apart.
    engine::Object& stranger = game.eng.scene().createObject("Stranger");
    stranger.addComponent<engine::BoxCollider>();
    stranger.addComponent<engine::Rigidbody>();
    struct Case {
        const char* name;
        engine::Object* visitor;
        float alphaAfter;
    };
    const Case cases[] = {
        {"an untagged collider", &stranger, 1.0f},
        {"the sponge", &game.find("Sponge"), 0.9f},
    };
    // The order matters, as both cases share one dust: the stranger must leave alpha at 1 for the
    // sponge's single rub to end at 0.9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 onDust = game.table(kSlot, "Dust").position();
        c.visitor->setPosition({onDust.x + hub_test::kSpongeAway, onDust.y, onDust.z});
        game.eng.step(hub_test::kFrame);
        // Opened once the visitor is outside, so it records the entry and not the leaving. The
        // expected line joins "sponj" and the object's name, as in "sponjStranger".
        engine::testkit::LogCapture log;
        c.visitor->setPosition(onDust);
        game.eng.step(hub_test::kFrame);

        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "sponj" + c.visitor->name()), log.lines().end());
        EXPECT_FLOAT_EQ(dust().alpha(), c.alphaAfter);
        c.visitor->setPosition({onDust.x + hub_test::kSpongeAway, onDust.y, onDust.z});
        game.eng.step(hub_test::kFrame);
    }
}

TEST_F(TableDustTriggerTest, ARubKeepsOnlyTheAlphaOfATintedDust) {
    serveAndEat();
    // Set after the fade-in, with a tint and an alpha unlike those a rub writes. The rub takes 0.1
    // from the alpha, 0.55 to 0.45, and sets red, green and blue to 1 whatever they were.
    dust().setColor({0.6f, 0.5f, 0.3f, 0.55f});

    rub(game.find("Sponge"));

    const engine::Color after = dust().getColor();
    EXPECT_FLOAT_EQ(after.r, 1);
    EXPECT_FLOAT_EQ(after.g, 1);
    EXPECT_FLOAT_EQ(after.b, 1);
    EXPECT_FLOAT_EQ(after.a, 0.45f);
}

}  // namespace
