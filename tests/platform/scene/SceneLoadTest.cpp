/*
 * Checks how the engine replaces one scene with another and how a scene copies an object tree. The
 * fixture registers two small scenes by name, hands them to the engine and sets the build list, so
 * loads can go by name or by position. A requested load is carried out by the next Engine::step,
 * whereas loadSceneNow acts at once and serves as setup. The copy test works in the engine's scene
 * without loading any.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Holds references into its own tree and out of it, for copies.
class Holder : public BehaviourOf<Holder> {
public:
    TB_TYPE(Holder)
    static void declare(ClassDecl<Holder>& d) {
        d.field("self", &Holder::self).field("inner", &Holder::inner).field("outer", &Holder::outer).field("items", &Holder::items);
    }
    ObjectRef self, inner, outer;
    Array<ObjectRef> items;
    int value = 0;
};

// Keeps its object alive across loads, as the music keeper does.
class Keeper : public BehaviourOf<Keeper> {
public:
    TB_TYPE(Keeper)
    void awake() override { object().scene()->keepAlive(object()); }
};

TB_REGISTER(Holder)
TB_REGISTER(Keeper)

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes.add("One", [](Scene& s) {
            s.createObject("camera");
            s.createObject("music").addComponent<Keeper>();
        });
        scenes.add("Two", [](Scene& s) { s.createObject("hall"); });
        eng.setSceneSource(&scenes);
        // The order sets the positions, counted from zero: "One" is 0 and "Two" is 1.
        eng.setBuildList({"One", "Two"});
    }
    // Declared before the engine so that it is destroyed after it, as the engine is given a
    // pointer to it.
    testkit::FixtureScenes scenes;
    Engine eng;
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsKeptObjects) {
    ASSERT_TRUE(eng.loadSceneNow("One"));
    EXPECT_EQ(eng.sceneName(), "One");
    eng.loadScene("Two");
    EXPECT_TRUE(eng.scene().find("camera")) << "nothing changes before the frame ends";
    eng.step(1.0 / 60);
    EXPECT_EQ(eng.sceneName(), "Two");
    EXPECT_FALSE(eng.scene().find("camera"));
    EXPECT_TRUE(eng.scene().find("music"));
    EXPECT_TRUE(eng.scene().find("hall"));
}

TEST_F(SceneLoadTest, LoadByBuildPosition) {
    eng.loadScene(1);
    eng.step(1.0 / 60);
    EXPECT_EQ(eng.sceneName(), "Two");
}

TEST_F(SceneLoadTest, UnknownNamesWriteOneLineAndKeepTheScene) {
    ASSERT_TRUE(eng.loadSceneNow("One"));
    testkit::LogCapture log;
    // "one" differs from "One" only in its capital, so this also pins down that names match by
    // exact case.
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"", "Scene \"\" couldn't be loaded: it is not in the build list"},
        {"three", "Scene \"three\" couldn't be loaded: it is not in the build list"},
        {"one", "Scene \"one\" couldn't be loaded: it is not in the build list"},
    };
    for (const auto& c : cases) {
        log.clear();
        eng.loadScene(c.name);
        eng.step(1.0 / 60);
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0], c.line);
        EXPECT_EQ(eng.sceneName(), "One");
        EXPECT_TRUE(eng.scene().find("camera"));
    }
    log.clear();
    // No step follows: a bad position is reported by the call itself.
    eng.loadScene(7);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Scene at build position 7 couldn't be loaded: the build list has 2"}));
}

TEST_F(SceneLoadTest, CopyRemapsReferencesIntoTheCopy) {
    Scene& s = eng.scene();
    Object& outside = s.createObject("outside");
    Object& tmpl = s.createObject("template");
    Object& part = s.createObject("part", &tmpl);
    auto& h = tmpl.addComponent<Holder>();
    h.self = ObjectRef(&tmpl);
    h.inner = ObjectRef(&part);
    h.outer = ObjectRef(&outside);
    // One reference into the tree and one out of it, so elements must be remapped one by one, not
    // the array as a whole.
    h.items = {ObjectRef(&part), ObjectRef(&outside)};
    tmpl.setLocalPosition({3, 4, 0});
    Object& parent = s.createObject("parent");
    parent.setLocalPosition({1, 0, 0});

    // The copy keeps the template's local position under its new parent. Keeping the world
    // position instead would give (2, 4, 0), since the parent sits at (1, 0, 0).
    Object& copy = s.instantiate(tmpl, &parent);
    auto* c = copy.findComponent<Holder>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->self.get(), &copy);
    EXPECT_EQ(c->inner.get(), copy.child(0).get());
    EXPECT_NE(c->inner.get(), &part);
    EXPECT_EQ(c->outer.get(), &outside);
    EXPECT_EQ(c->items[0].get(), copy.child(0).get());
    EXPECT_EQ(c->items[1].get(), &outside);
    EXPECT_EQ(copy.parentPtr(), &parent);
    EXPECT_EQ(copy.localPosition(), (Vec3{3, 4, 0}));
}

}  // namespace
