/*
 * Checks the object tree: how positions, scales and active flags pass from parent to child, how
 * objects are moved within the tree and found by name, and what empty references do. Each test
 * builds a small tree in a fresh engine's scene and reads it back straight away, without stepping
 * a frame.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Compared with a tolerance, because rotations leave small rounding errors in floats.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class HierarchyTest : public ::testing::Test {
protected:
    Engine eng;
    // Taken from the engine, so it must stay declared after it.
    Scene& scene = eng.scene();
};

TEST_F(HierarchyTest, WorldTransformComposesParents) {
    Object& parent = scene.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setLocalEulerAngles({0, 0, 90});
    Object& child = scene.createObject("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is first scaled to (2, 0, 0), then turned by 90 degrees to (0, 2, 0),
    // and last moved by the parent's 10.
    expectNear(child.position(), {10, 2, 0});
    expectNear(child.lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3f);

    // The same way back: (0, 4, 0) from the parent, turned back to (4, 0, 0), and halved by the
    // scale.
    child.setPosition({10, 4, 0});
    expectNear(child.localPosition(), {2, 0, 0});
}

TEST_F(HierarchyTest, ReparentKeepsWorldPositionOrLocalValues) {
    Object& a = scene.createObject("a");
    a.setLocalPosition({5, 5, 0});
    Object& b = scene.createObject("b");
    b.setLocalPosition({1, 2, 0});

    // With true the world position is kept and the local one recomputed: 1 - 5 and 2 - 5.
    b.setParent(&a, true);
    expectNear(b.position(), {1, 2, 0});
    expectNear(b.localPosition(), {-4, -3, 0});

    b.setParent(nullptr, true);
    b.setLocalPosition({1, 2, 0});
    // With false the local values are kept, so the object jumps by its parent's (5, 5, 0).
    b.setParent(&a, false);
    expectNear(b.localPosition(), {1, 2, 0});
    expectNear(b.position(), {6, 7, 0});
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(HierarchyTest, ReparentingUnderOwnDescendantIsRefused) {
    Object& a = scene.createObject("a");
    Object& b = scene.createObject("b", &a);
    // This would close a loop in the tree, so both objects must keep the parents they had.
    a.setParent(&b);
    EXPECT_EQ(a.parentPtr(), nullptr);
    EXPECT_EQ(b.parentPtr(), &a);
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrder) {
    Object& p = scene.createObject("p");
    for (const char* n : {"1", "2", "3"}) scene.createObject(n, &p);
    EXPECT_EQ(p.child(0)->name(), "1");
    // Moving the last child to the front pushes the others back: 3, 1, 2.
    p.child(2)->setSiblingIndex(0);
    EXPECT_EQ(p.child(0)->name(), "3");
    EXPECT_EQ(p.child(1)->name(), "1");
}

TEST_F(HierarchyTest, FindIsExactCaseSensitiveAndSeesOnlyActiveObjects) {
    Object& hall = scene.createObject("Hall");
    Object& table = scene.createObject("Table", &hall);
    scene.createObject("Bubble", &table);
    Object& hidden = scene.createObject("Hidden");
    hidden.setActive(false);

    // A bare name is found at any depth; slashes give a path, which findChild below reads from its
    // own object.
    EXPECT_EQ(scene.find("Table").get(), &table);
    EXPECT_EQ(scene.find("Hall/Table/Bubble")->name(), "Bubble");
    EXPECT_FALSE(scene.find("table"));
    EXPECT_FALSE(scene.find("Tab"));
    EXPECT_FALSE(scene.find(""));
    EXPECT_FALSE(scene.find("Hidden"));
    EXPECT_EQ(scene.findAny("Hidden").get(), &hidden);
    EXPECT_EQ(hall.findChild("Table/Bubble")->name(), "Bubble");
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsParents) {
    Object& a = scene.createObject("a");
    Object& b = scene.createObject("b", &a);
    Object& c = scene.createObject("c", &b);
    a.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    // With the top object active again, b alone holds c back, until c is moved out from under it.
    b.setActive(false);
    a.setActive(true);
    EXPECT_FALSE(c.activeInHierarchy());
    c.setParent(&a);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST_F(HierarchyTest, MissingChildAndEmptyReferencesReportAndDoNothing) {
    testkit::LogCapture log;
    Object& p = scene.createObject("p");
    ObjectRef missing = p.child(3);
    EXPECT_FALSE(missing);
    // A call through an empty reference does nothing but log one line, so the two here and the
    // missing child make three.
    missing->setLocalPosition({1, 1, 1});
    missing->setParent(&p);
    EXPECT_EQ(p.childCount(), 0);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "missing child 3 of \"p\" (it has 0)");
    EXPECT_EQ(log.lines()[1], "missing object");
    EXPECT_EQ(log.lines()[2], "missing object");
}

TEST_F(HierarchyTest, ReferencesReadEmptyOnceTheTargetIsGone) {
    Object& a = scene.createObject("a");
    ObjectRef ref(&a);
    scene.destroyImmediate(a);
    EXPECT_FALSE(ref);
    // The reference must not come alive again for a new object in the old one's place.
    Object& b = scene.createObject("b");  // may reuse the freed slot
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), &b);
}

}  // namespace
