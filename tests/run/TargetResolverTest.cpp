/*
 * Checks how target text becomes a world point, and how a world point becomes a screen point, in a
 * small hall scene built by code. Text goes through the parser, then the resolver, which looks the
 * object up in the running engine. Later tests change live objects and expect the next lookup to
 * follow.
 */
#include <gtest/gtest.h>

#include "run/ReplayFixture.h"
#include "run/TargetResolver.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

using engine::Vec3;

class TargetResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.setSceneSource(scenes.get());
        ASSERT_TRUE(eng.loadSceneNow("Hall"));
    }

    // A text that doesn't parse fails the test here, while one that parses but finds nothing only
    // returns nullopt. So the tests for absent targets still demand well-formed text.
    std::optional<Vec3> world(const std::string& text) {
        std::string error;
        const auto target = headless::parseTarget(text, error);
        EXPECT_TRUE(target) << error;
        return target ? headless::TargetResolver(eng).worldPoint(*target) : std::nullopt;
    }

    // The engine is handed a raw pointer to these scenes, so they are declared first and destroyed
    // after it.
    std::unique_ptr<engine::testkit::FixtureScenes> scenes = headless::testing::makeHallScenes();
    engine::Engine eng;
};

TEST_F(TargetResolverTest, FindsTargetsByEachKindOfName) {
    const struct {
        const char* target;
        Vec3 expected;
    } cases[] = {
        {"3,4", {3, 4, 0}},
        {"Button", {-2, -2, 0}},  // the middle of its collider, not its position
        {"Bubble", {2, 1, 0}},
        {"Hall/Table 1/Bubble", {2, 1, 0}},
        {"Table 1/Bubble", {2, 1, 0}},  // a path may start below the roots
        {"Shelf/2", {6, 0, 0}},
        {"Shelf/1", {4, -1, 0}},  // a child named "1" wins over the child at 1
        {"Shelf/B", {5, 0, 0}},
        {"Twin", {-6, 3, 0}},   // the active one, though an inactive one comes first
        {"Ghost", {1, -4, 0}},  // only an inactive one: that one
        {"Seating.host", {4, 0, 0}},
        {"Seating.host/2", {6, 0, 0}},
        {"Seating.host/C", {6, 0, 0}},
        {"Seating.seats[0]", {-2, -2, 0}},
        {"Seating.seats[1]", {2, 1, 0}},
        {"Seating.box", {-2, -2, 0}},  // a component reference reaches its object
        {"Door.Left", {-1, 4, 0}},     // no class Door: an object's name
        {"\"Door.Left\"", {-1, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto found = world(c.target);
        ASSERT_TRUE(found);
        EXPECT_FLOAT_EQ(found->x, c.expected.x);
        EXPECT_FLOAT_EQ(found->y, c.expected.y);
        EXPECT_FLOAT_EQ(found->z, c.expected.z);
    }
}

TEST_F(TargetResolverTest, ReportsNothingForTargetsThatAreNotThere) {
    // A path may start below the roots but can't skip a level, so "Hall/Bubble" fails without
    // "Table 1". "Seating.seats[2]" is one past the two seats that resolve.
    for (const char* target :
         {"Nobody", "Hall/Bubble", "Shelf/9", "Shelf/C/A", "Seating.seats[2]", "Seating.seats", "Seating.host[0]",
          "Seating.count", "Seating.nothing", "Nobody.host", "PointerProbe.host"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(world(target));
    }
}

TEST_F(TargetResolverTest, AnEmptyReferenceIsNoTarget) {
    auto* seating = eng.scene().find("Seats")->findComponent<headless::testing::Seating>();
    seating->host = nullptr;
    EXPECT_FALSE(world("Seating.host"));
    EXPECT_FALSE(world("Seating.host/2"));
}

TEST_F(TargetResolverTest, FollowsObjectsAsTheyMoveAndWake) {
    // The child stays 2 to the right of Shelf, so its x goes from 6 to -4 + 2 = -2.
    eng.scene().find("Shelf")->setPosition({-4, 2, 0});
    ASSERT_TRUE(world("Shelf/2"));
    EXPECT_FLOAT_EQ(world("Shelf/2")->x, -2);
    // This has to reach the inactive Twin: waking the one already active would leave the answer at
    // x -6.
    eng.scene().findAny("Twin")->setActive(true);
    ASSERT_TRUE(world("Twin"));
    EXPECT_FLOAT_EQ(world("Twin")->x, 7) << "the root one comes first once both are active";
}

TEST_F(TargetResolverTest, MapsThroughTheMainCamera) {
    const headless::TargetResolver resolver(eng);
    // The resolver was built before this move, so it must read the camera at each call. With the
    // camera at z -10, a depth of 10 lands back on the point's plane, z 0.
    eng.scene().find("Main Camera")->setPosition({1, -1, -10});
    const auto screen = resolver.screenPointOf({2, 1, 0});
    ASSERT_TRUE(screen);
    const Vec3 back = eng.mainCamera()->screenToWorldPoint({screen->x, screen->y, 10});
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);

    eng.scene().find("Main Camera")->setActive(false);
    EXPECT_FALSE(resolver.screenPointOf({2, 1, 0})) << "no camera, no screen point";
}

}  // namespace
