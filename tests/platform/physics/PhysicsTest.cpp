/*
 * Checks trigger contacts and raycasts of the physics by stepping small scenes frame by frame.
 * ContactLog turns each trigger hook into a line of text in a shared list, and the fixture's
 * step() empties that list, runs one frame and returns what came. The order of the lines matters
 * as much as their content: for a pair, the hooks of the collider made first come before those of
 * the other. The larger tests at the end build engines of their own and compare with contacts
 * worked out by hand or by formula.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// The tests count on one physics step for each frame of this length, so a lasting contact gives
// one stay per hook and frame.
constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> g_events;

// Writes "self kind other" for each trigger hook, e.g. "pan enter egg".
class ContactLog : public BehaviourOf<ContactLog> {
public:
    TB_TYPE(ContactLog)
    void onTriggerEnter(Collider& other) override {
        // Written before onEnter runs, because the callback may destroy either object, and the
        // names couldn't be read after that.
        record("enter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider& other) override { record("stay", other); }
    void onTriggerExit(Collider& other) override { record("exit", other); }

    // Empty unless a test sets it; it lets a test act in the middle of the contact hooks.
    std::function<void(Collider&)> onEnter;

private:
    void record(const char* kind, Collider& other) {
        g_events.push_back(object().name() + " " + kind + " " + other.object().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    void TearDown() override { g_events.clear(); }

    // The position is in world space even with a parent: a pan at x = 10 under a stove at x = 10
    // stands at 10, not at 20. The collider keeps its default size of one unit.
    Object& box(const std::string& name, Vec3 position, bool trigger, Object* parent = nullptr) {
        Object& o = eng.scene().createObject(name, parent);
        o.setPosition(position);
        o.addComponent<BoxCollider>().isTrigger = trigger;
        o.addComponent<ContactLog>();
        return o;
    }
    // The events of one frame.
    std::vector<std::string> step() {
        // Emptied first so that the result holds this frame alone. It is returned as a copy, which
        // later steps don't touch.
        g_events.clear();
        eng.step(kFrame);
        return g_events;
    }
    using Events = std::vector<std::string>;

    testkit::LogCapture log;
    Engine eng;
};

TEST_F(PhysicsTest, ContactNeedsATriggerAndABodyOnEitherSide) {
    // Says which objects get a Rigidbody. PanParent puts it on the stove, so the pan's collider is
    // carried by a body above it.
    enum class Body { None, Pan, Egg, PanParent, Both };
    struct Case {
        const char* name;
        bool panTrigger, eggTrigger;
        Body body;
        bool overlapping;
        bool contact;
    };
    const Case cases[] = {
        {"trigger meets body", true, false, Body::Egg, true, true},
        {"body on the trigger", true, false, Body::Pan, true, true},
        {"body meets trigger", false, true, Body::Pan, true, true},
        {"two triggers", true, true, Body::Pan, true, true},
        {"two bodies", false, true, Body::Both, true, true},
        {"body on a parent", true, false, Body::PanParent, true, true},
        {"no trigger", false, false, Body::Both, true, false},
        {"no body", true, true, Body::None, true, false},
        {"apart", true, false, Body::Egg, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& stove = eng.scene().createObject("stove");
        stove.setPosition({10, 0, 0});
        Object& pan = box("pan", {10, 0, 0}, c.panTrigger, &stove);
        // Two unit boxes meet while their centres are at most 1 apart. From the pan at 10, an egg
        // at 10.9 overlaps and one at 11.1 misses by 0.1.
        Object& egg = box("egg", {c.overlapping ? 10.9f : 11.1f, 0, 0}, c.eggTrigger);
        if (c.body == Body::Pan || c.body == Body::Both) pan.addComponent<Rigidbody>();
        if (c.body == Body::Egg || c.body == Body::Both) egg.addComponent<Rigidbody>();
        if (c.body == Body::PanParent) stove.addComponent<Rigidbody>();
        // The pan is made before the egg, so its line comes first, whichever of them is the
        // trigger or has the body.
        const Events expected = c.contact ? Events{"pan enter egg", "egg enter pan"} : Events{};
        EXPECT_EQ(step(), expected);
        // Takes the pan along as the stove's child. All cases share one engine, so anything left
        // here would meet the boxes of the next case.
        eng.scene().destroyImmediate(stove);
        eng.scene().destroyImmediate(egg);
    }
}

TEST_F(PhysicsTest, EnterThenStayEachStepThenExitOnceApart) {
    Object& pan = box("pan", {0, 0, 0}, true);
    pan.addComponent<ContactLog>();  // every behaviour hears it
    Object& egg = box("egg", {5, 0, 0}, false);
    egg.addComponent<Rigidbody>();
    EXPECT_EQ(step(), Events{});
    egg.setPosition({0.5f, 0.5f, 0});
    // The pan carries two logs and both are told before the egg's, hence its line twice in front.
    EXPECT_EQ(step(), (Events{"pan enter egg", "pan enter egg", "egg enter pan"}));
    EXPECT_EQ(step(), (Events{"pan stay egg", "pan stay egg", "egg stay pan"}));
    EXPECT_EQ(step(), (Events{"pan stay egg", "pan stay egg", "egg stay pan"}));
    egg.setPosition({-3, 0, 0});
    EXPECT_EQ(step(), (Events{"pan exit egg", "pan exit egg", "egg exit pan"}));
    // Exit is told once; being apart gives no events after that.
    EXPECT_EQ(step(), Events{});
    egg.setPosition({0, 0, 0});
    EXPECT_EQ(step(), (Events{"pan enter egg", "pan enter egg", "egg enter pan"}));
}

// Whether a collider is carried by a body is kept between steps: every way
// the tree can change must show at the next step.
TEST_F(PhysicsTest, ABodyGainedOrLostBetweenStepsCountsAtTheNextStep) {
    box("pan", {0, 0, 0}, true);
    Object& egg = box("egg", {0.5f, 0, 0}, false);
    Object& hand = eng.scene().createObject("hand");
    // The hand has a body but no collider, so it makes no contact itself. It matters once the egg
    // hangs below it.
    hand.addComponent<Rigidbody>();
    EXPECT_EQ(step(), Events{});
    Rigidbody& body = egg.addComponent<Rigidbody>();
    EXPECT_EQ(step(), (Events{"pan enter egg", "egg enter pan"}));
    // destroy waits for the end of the frame, so the next step still finds the body and reports a
    // stay; the exit follows one step later.
    eng.scene().destroy(body);
    EXPECT_EQ(step(), (Events{"pan stay egg", "egg stay pan"})) << "a queued removal happens at the frame's end";
    EXPECT_EQ(step(), (Events{"pan exit egg", "egg exit pan"}));
    // The egg has no body of its own now and gains one through its new parent, so the enter comes
    // from the change in the tree alone.
    egg.setParent(&hand, true);
    EXPECT_EQ(step(), (Events{"pan enter egg", "egg enter pan"}));
    egg.setParent(nullptr, true);
    EXPECT_EQ(step(), (Events{"pan exit egg", "egg exit pan"}));
    egg.setParent(&hand, true);
    EXPECT_EQ(step(), (Events{"pan enter egg", "egg enter pan"}));
    // Here the egg itself isn't touched: the body goes from an object above it, and at once. What
    // is kept about the egg's collider must still be renewed. Unlike a lost collider, a lost body
    // does bring an exit.
    eng.scene().destroyImmediate(*hand.findComponent<Rigidbody>());
    EXPECT_EQ(step(), (Events{"pan exit egg", "egg exit pan"}));
}

TEST_F(PhysicsTest, ColliderSizeCentreAndScaleSetTheBox) {
    struct Case {
        const char* name;
        Vec3 size, center, scale;
        float eggX;  // a unit box
        bool contact;
    };
    // The limit is the pan's far edge plus half the egg. For "wide" that is 2 + 0.5 = 2.5, so 2.4
    // meets and 2.6 doesn't. The scale acts on centre and size alike: centre 1 becomes 2, half the
    // width becomes 1, and the limit is 2 + 1 + 0.5 = 3.5. "Shifted away" puts the egg where an
    // unshifted box would still have met it.
    const Case cases[] = {
        {"wide", {4, 1, 1}, {}, {1, 1, 1}, 2.4f, true},
        {"wide, beyond", {4, 1, 1}, {}, {1, 1, 1}, 2.6f, false},
        {"shifted", {1, 1, 1}, {3, 0, 0}, {1, 1, 1}, 3.9f, true},
        {"shifted away", {1, 1, 1}, {-3, 0, 0}, {1, 1, 1}, 0.9f, false},
        {"scaled", {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, 3.4f, true},
        {"scaled, beyond", {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, 3.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& pan = box("pan", {}, true);
        auto* collider = pan.findComponent<BoxCollider>();
        collider->size = c.size;
        collider->center = c.center;
        pan.setLocalScale(c.scale);
        Object& egg = box("egg", {c.eggX, 0, 0}, false);
        egg.addComponent<Rigidbody>();
        EXPECT_EQ(step().size(), c.contact ? 2u : 0u);
        eng.scene().destroyImmediate(pan);
        eng.scene().destroyImmediate(egg);
    }
}

TEST_F(PhysicsTest, APairWhoseColliderGoesAwayIsDroppedWithoutExit) {
    struct Case {
        const char* name;
        std::function<void(Object& egg)> remove;
        std::function<void(Object& egg)> restore;  // null: gone for good
        bool queued;                                // still there for one more step
    };
    // destroy leaves the egg in place until the frame ends, so those cases see one more stay. The
    // others act before the next step.
    const Case cases[] = {
        {"collider destroyed", [this](Object& egg) { eng.scene().destroy(*egg.findComponent<BoxCollider>()); }, nullptr,
         true},
        {"object destroyed", [this](Object& egg) { eng.scene().destroy(egg); }, nullptr, true},
        {"object destroyed at once", [this](Object& egg) { eng.scene().destroyImmediate(egg); }, nullptr, false},
        {"collider disabled", [](Object& egg) { egg.findComponent<BoxCollider>()->setEnabled(false); },
         [](Object& egg) { egg.findComponent<BoxCollider>()->setEnabled(true); }, false},
        {"object deactivated", [](Object& egg) { egg.setActive(false); }, [](Object& egg) { egg.setActive(true); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& pan = box("pan", {}, true);
        Object& egg = box("egg", {}, false);
        egg.addComponent<Rigidbody>();
        ASSERT_EQ(step().size(), 2u);
        // After remove the plain reference may point to a destroyed object. The ObjectRef can be
        // asked whether the egg still lives, as the clean-up at the end does.
        ObjectRef eggRef(&egg);
        c.remove(egg);
        if (c.queued) {
            EXPECT_EQ(step(), (Events{"pan stay egg", "egg stay pan"}));
        }
        // No exit is told, as one side has no collider left to tell it about. The second empty
        // step shows that it doesn't come late either.
        EXPECT_EQ(step(), Events{});
        EXPECT_EQ(step(), Events{});
        if (c.restore) {
            // The pair was forgotten, not paused, so bringing the collider back starts with an
            // enter and not with a stay.
            c.restore(*eggRef);
            EXPECT_EQ(step(), (Events{"pan enter egg", "egg enter pan"}));
        }
        eng.scene().destroyImmediate(pan);
        if (eggRef) eng.scene().destroyImmediate(*eggRef);
    }
}

TEST_F(PhysicsTest, DestroyingInsideEnterIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
        bool self;  // the pan destroys itself instead of the egg
        Events expected;
    };
    // The pan has two logs and the first one destroys. At once, this cuts off the pan's second log
    // and the egg's hook, so one line remains. Queued, all three hooks still run and the object
    // goes at the end of the frame.
    const Case cases[] = {
        {"other at once", true, false, {"pan enter egg"}},
        {"self at once", true, true, {"pan enter egg"}},
        {"other queued", false, false, {"pan enter egg", "pan enter egg", "egg enter pan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& pan = box("pan", {}, true);
        pan.addComponent<ContactLog>();
        Object& egg = box("egg", {}, false);
        egg.addComponent<Rigidbody>();
        ObjectRef panRef(&pan), eggRef(&egg);
        // findComponent gives the log that is told first, so the destruction happens while other
        // hooks of the same contact are still to come.
        pan.findComponent<ContactLog>()->onEnter = [&, self = c.self, immediate = c.immediate](Collider& other) {
            Object& victim = self ? pan : other.object();
            if (immediate)
                eng.scene().destroyImmediate(victim);
            else
                eng.scene().destroy(victim);
        };
        EXPECT_EQ(step(), c.expected);
        // Whichever way the object went, its pair must be dropped without an exit or another stay.
        EXPECT_EQ(step(), Events{});
        // Which of the two is left depends on the case, so the refs are asked and the survivor is
        // removed for the next round.
        for (const ObjectRef& r : {panRef, eggRef})
            if (r) eng.scene().destroyImmediate(*r);
    }
}

TEST_F(PhysicsTest, RaycastsFindBoxesNearestFirstWithinTheirReach) {
    // Made far to near, so the order has to come from the distances.
    Object& far = box("far", {0, 0, 9}, false);
    Object& mid = box("mid", {0, 0, 5}, true);
    mid.setLocalScale({1, 1, 3});  // spans z 3.5 to 6.5
    Object& near = box("near", {0, 0, 2}, false);
    box("aside", {3, 0, 5}, false);
    // Disabled, and right in the path of the rays along z between mid and far, so a ray that
    // heeded it would return one hit too many. The trigger mid, by contrast, does count as a hit.
    box("off", {0, 0, 7}, false).findComponent<BoxCollider>()->setEnabled(false);
    (void)far;
    (void)near;
    struct Hit {
        std::string name;
        float distance;
    };
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        std::vector<Hit> expected;
    };
    // Distances run to the face the ray enters. From z = -1, near begins at 1.5, so 2.5 away; mid
    // begins at 3.5, so 4.5; far begins at 8.5, so 9.5. From z = 20 the back faces count: 20 - 9.5
    // = 10.5 for far. A ray that starts inside a box hits it at distance 0.
    const Case cases[] = {
        {"all", {0, 0, -1}, {0, 0, 1}, 100, {{"near", 2.5f}, {"mid", 4.5f}, {"far", 9.5f}}},
        {"short", {0, 0, -1}, {0, 0, 1}, 5, {{"near", 2.5f}, {"mid", 4.5f}}},
        {"too short", {0, 0, -1}, {0, 0, 1}, 2, {}},
        {"backwards", {0, 0, 20}, {0, 0, -1}, 100, {{"far", 10.5f}, {"mid", 13.5f}, {"near", 17.5f}}},
        {"from inside", {0, 0, 2}, {0, 0, 1}, 100, {{"near", 0}, {"mid", 1.5f}, {"far", 6.5f}}},
        {"pointing away", {0, 0, -1}, {0, 0, -1}, 100, {}},
        {"sideways", {-5, 0, 5}, {1, 0, 0}, 100, {{"mid", 4.5f}, {"aside", 7.5f}}},
        {"missing", {0, 2, -1}, {0, 0, 1}, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ray ray{c.origin, c.direction};
        const auto hits = eng.physics().raycastAll(ray, c.maxDistance);
        ASSERT_EQ(hits.size(), c.expected.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].object->name(), c.expected[i].name);
            EXPECT_EQ(&hits[i].collider->object(), hits[i].object);
            EXPECT_NEAR(hits[i].distance, c.expected[i].distance, 1e-5f);
            // The directions in the table have length 1, so direction times distance is the way
            // gone from the origin.
            const Vec3 point = c.origin + c.direction * c.expected[i].distance;
            EXPECT_NEAR(Vec3::distance(hits[i].point, point), 0, 1e-5f);
        }
        RaycastHit hit;
        // The single raycast must agree with the first entry of raycastAll. hit is read only after
        // a true result.
        const bool any = eng.physics().raycast(ray, c.maxDistance, hit);
        ASSERT_EQ(any, !c.expected.empty());
        if (any) {
            EXPECT_EQ(hit.object->name(), c.expected.front().name);
        }
    }
}

}  // namespace

namespace {

// A row of boxes, some triggers, some with bodies, some overlapping their
// neighbours: with few bodies the pairs are found from the bodies, with many
// by sorting every box; either way the same contacts come, in the same
// order, as checking every pair would give.
TEST_F(PhysicsTest, FewOrManyBodiesGiveTheContactsEveryPairWouldGive) {
    // Gives 36, 18 and 4 bodies among the 36 boxes, so that both ways of finding pairs described
    // above get their turn.
    for (const int everyNth : {1, 2, 9}) {
        SCOPED_TRACE("a body on every " + std::to_string(everyNth) + "th box");
        Engine world;
        std::vector<Object*> boxes;
        struct Spot {
            float x, y;
            bool trigger, body;
        };
        std::vector<Spot> spots;
        // The second term in x bunches the boxes unevenly: the first three stand at 0, 0.1 and
        // 0.2, the next at 1.8. That gives close groups as well as gaps.
        for (int i = 0; i < 36; ++i) {
            // Boxes one unit wide, 0.7 apart along x, on three rows.
            const Spot spot{static_cast<float>(i) * 0.7f - ((i * 7) % 5) * 0.3f, static_cast<float>(i % 3) * 0.6f,
                            i % 3 == 0, i % everyNth == 0};
            Object& o = world.scene().createObject("box " + std::to_string(i));
            o.setPosition({spot.x, spot.y, 0});
            o.addComponent<BoxCollider>().isTrigger = spot.trigger;
            o.addComponent<ContactLog>();
            if (spot.body) o.addComponent<Rigidbody>();
            spots.push_back(spot);
        }
        g_events.clear();
        world.step(kFrame);
        // The first step brings the enters, the second the stays that are compared below.
        world.step(kFrame);
        // Every pair by hand: in collider order, each side's hook.
        std::vector<std::string> expected;
        // j starts after i, so each pair comes once, with the box made first in front. That is the
        // order the physics must keep too, however it found the pair.
        for (int i = 0; i < 36; ++i)
            for (int j = i + 1; j < 36; ++j) {
                const Spot &a = spots[static_cast<std::size_t>(i)], &b = spots[static_cast<std::size_t>(j)];
                const bool meet = std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
                if (!meet || !(a.trigger || b.trigger) || !(a.body || b.body)) continue;
                expected.push_back("box " + std::to_string(i) + " stay box " + std::to_string(j));
                expected.push_back("box " + std::to_string(j) + " stay box " + std::to_string(i));
            }
        std::vector<std::string> stays;
        for (const std::string& e : g_events)
            if (e.find(" stay ") != std::string::npos) stays.push_back(e);
        // Without this, two empty lists would pass as equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(stays, expected);
    }
}

}  // namespace

namespace {

// Every trigger overlapping every other: the step holds a bounded number of
// contacts, the same ones step after step, and the log says so once; with
// few bodies (looked for from each) the bound holds too.
TEST_F(PhysicsTest, AStepHoldsABoundedNumberOfContacts) {
    // All boxes lie on one spot, so the pairs can be counted: bodies among themselves plus bodies
    // with the rest. For 30 bodies that is 30 * 29 / 2 + 30 * 370 = 435 + 11100 = 11535; for 400
    // it is 400 * 399 / 2 = 79800.
    const struct {
        int triggers, bodies;
        std::size_t pairs;
    } cases[] = {{400, 400, 79800}, {400, 30, 11535}, {400, 3, 1194}, {5000, 3, 14994}};
    const std::string told = "physics: more than " + std::to_string(Physics::kMostContacts) +
                             " trigger contacts in one step; the rest are left out";
    // The log spans all cases while each has its own engine, so a case is judged by how much the
    // count grew.
    long toldBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.triggers) + " triggers, " + std::to_string(c.bodies) + " bodies");
        Engine one;
        for (int i = 0; i < c.triggers; ++i) {
            Object& o = one.scene().createObject("t" + std::to_string(i));
            o.addComponent<BoxCollider>().isTrigger = true;
            o.addComponent<ContactLog>();
            if (i < c.bodies) o.addComponent<Rigidbody>();
        }
        const std::size_t held = std::min(c.pairs, Physics::kMostContacts);
        // Counts by the word between the names; the spaces around it keep it apart from them. Each
        // true comparison adds 1.
        const auto kinds = [] {
            std::size_t enter = 0, stay = 0, exit = 0;
            for (const std::string& e : g_events) {
                enter += e.find(" enter ") != std::string::npos;
                stay += e.find(" stay ") != std::string::npos;
                exit += e.find(" exit ") != std::string::npos;
            }
            return std::array<std::size_t, 3>{enter, stay, exit};
        };
        g_events.clear();
        one.step(kFrame);
        // Every contact held tells both its sides, hence twice the number.
        EXPECT_EQ(kinds(), (std::array<std::size_t, 3>{2 * held, 0, 0}));
        g_events.clear();
        one.step(kFrame);
        // With more pairs than the bound, a second step that picked others would show enters and
        // exits. Stays alone mean that the same contacts were held.
        EXPECT_EQ(kinds(), (std::array<std::size_t, 3>{0, 2 * held, 0}));
        // Both steps went over the bound, yet the line may come once. Below the bound it must not
        // come at all.
        EXPECT_EQ(log.count(told) - toldBefore, c.pairs > Physics::kMostContacts ? 1 : 0);
        toldBefore = log.count(told);
    }
}

}  // namespace
