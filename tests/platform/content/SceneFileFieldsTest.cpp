/*
 * Builds scenes from JSON text and checks what arrives in the objects and their component fields:
 * plain values, lists, references, defaults and numbers at the limits of their types. build() adds
 * the text's objects to the engine's scene, object() then looks them up by path, and a LogCapture
 * holds what was reported on the way. A reference that finds nothing does not fail the build; it
 * stays empty and leaves a log line, so the tests check fields and log together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderProbes.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using namespace engine::loadertest;

std::string fixtureText() { return testkit::readTextFile(std::string(TB_TEST_DATA_DIR) + "/scenes/Fixture.json"); }

// Turns the references into raw pointers so that a whole list compares by identity in one check;
// an empty reference becomes nullptr and keeps its place.
std::vector<Object*> targetsOf(const Array<ObjectRef>& refs) {
    std::vector<Object*> out;
    for (const ObjectRef& r : refs) out.push_back(r.get());
    return out;
}

std::vector<LoaderPart*> targetsOf(const Array<Ref<LoaderPart>>& refs) {
    std::vector<LoaderPart*> out;
    for (const Ref<LoaderPart>& r : refs) out.push_back(r.get());
    return out;
}

class SceneFileFieldsTest : public ::testing::Test {
protected:
    // Builds text into the scene; fails the test with the loader's error.
    void build(const std::string& text) {
        std::string error;
        ASSERT_TRUE(JsonSceneSource::buildFromText(text, "scenes/Test.json", eng.scene(), error)) << error;
    }
    Object& object(std::string_view path) {
        Object* o = eng.scene().findAny(path).get();
        EXPECT_NE(o, nullptr) << path;
        // A miss is recorded as a failure but the test goes on, and the sentinel gives the caller
        // an object to use where a null would be dereferenced.
        return o ? *o : sentinelOf<Object>();
    }

    Engine eng;
    testkit::LogCapture log;
};

TEST_F(SceneFileFieldsTest, FixtureSetsObjectsAndEveryKindOfFieldAsWritten) {
    build(fixtureText());
    EXPECT_EQ(log.lines(), std::vector<std::string>{}) << "every reference of the fixture resolves";

    ASSERT_EQ(eng.scene().roots().size(), 3u);
    Object& camera = object("Main Camera");
    EXPECT_EQ(camera.tag(), "MainCamera");
    EXPECT_EQ(camera.localPosition(), (Vec3{0, 0, -10}));
    ASSERT_NE(camera.findComponent<Camera>(), nullptr);
    EXPECT_FLOAT_EQ(camera.findComponent<Camera>()->orthographicSize, 6.5f);
    // Each channel is a byte divided by 255, so 0x33 is 51 / 255 = 0.2, 0x66 is 0.4 and 0x99 is
    // 0.6.
    EXPECT_EQ(camera.findComponent<Camera>()->background, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));

    Object& hall = object("Hall");
    EXPECT_EQ(hall.tag(), "Untagged");
    EXPECT_EQ(hall.localPosition(), (Vec3{2, 1, 0}));
    EXPECT_EQ(hall.localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(hall.localScale(), (Vec3{2, 2, 1})) << "a flat scale keeps z at 1";
    ASSERT_EQ(hall.childCount(), 3);
    EXPECT_EQ(hall.children()[0]->name(), "Table 1");
    EXPECT_EQ(hall.children()[1]->name(), "Table 1");
    EXPECT_EQ(hall.children()[2]->name(), "Table 2");
    EXPECT_EQ(hall.children()[2]->localPosition(), (Vec3{0, -1, 0}));

    Object& bubble = *hall.children()[0]->children()[0];
    EXPECT_FALSE(bubble.activeSelf());
    ASSERT_EQ(bubble.components().size(), 2u);
    auto* sprite = bubble.findComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture, Picture{"bubble"});
    EXPECT_EQ(sprite->color, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(sprite->sortOrder, 3);
    // Three switches are independent here: the object is inactive, its Sprite is disabled, and its
    // LoaderPart is still enabled.
    EXPECT_FALSE(sprite->enabled());
    EXPECT_TRUE(bubble.findComponent<LoaderPart>()->enabled());

    Object& waiter = object("Waiter");
    EXPECT_EQ(waiter.tag(), "Player");
    auto* p = waiter.findComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, -3);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->loud);
    EXPECT_EQ(p->title, "Chef Pip");
    EXPECT_EQ(p->offset, (Vec2{1, 2}));
    // The default of drift is 9, 9, 9, so a z of 0 shows that a flat vector replaces all three
    // numbers and does not leave the old z standing.
    EXPECT_EQ(p->drift, (Vec3{3, 4, 0})) << "a flat position-like vector gets z 0";
    EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(p->mood, Mood::Cross);
    EXPECT_EQ(p->face, Picture{"faces/pip"});
    EXPECT_EQ(p->chime, SoundClip{"ding"});
    EXPECT_EQ(p->steps.items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p->lines.items(), (std::vector<std::string>{"hello", ""}));
    EXPECT_EQ(p->path.items(), (std::vector<Vec2>{{0, 0}, {1.5f, -2}}));
    EXPECT_EQ(p->marks.items(), (std::vector<Vec3>{{1, 2, 3}, {4, 5, 0}}));
    EXPECT_EQ(p->palette.items(), (std::vector<Color>{{1, 0, 0, 128 / 255.0f}, {0, 1, 0, 1}}));
    EXPECT_EQ(p->moods.items(), (std::vector<Mood>{Mood::Calm, Mood::Cross}));
    EXPECT_EQ(p->frames.items(), (std::vector<Picture>{{"walk 1"}, {}, {}}));
    EXPECT_EQ(p->chimes.items(), (std::vector<SoundClip>{{"bell/high"}, {}}));
}

TEST_F(SceneFileFieldsTest, ReferencesReachAcrossTheHierarchyAndForwardInTheFile) {
    build(fixtureText());
    auto* p = object("Waiter").findComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    Object& hall = object("Hall");
    Object* firstBubble = hall.children()[0]->children()[0];
    Object* plate = hall.children()[2]->children()[0];

    // Written before Hall exists in the file, and into an inactive object.
    EXPECT_EQ(p->target.get(), firstBubble) << "of two siblings named \"Table 1\" the first is taken";
    // A component reference is written as the path of an object and resolves to the component of
    // the field's type on it, here the LoaderPart of the same bubble.
    EXPECT_EQ(p->part.get(), firstBubble->findComponent<LoaderPart>());
    EXPECT_EQ(p->part->label, "first bubble");
    EXPECT_EQ(targetsOf(p->stops), (std::vector<Object*>{&hall, nullptr, &object("Main Camera")}));
    EXPECT_EQ(targetsOf(p->parts),
              (std::vector<LoaderPart*>{plate->findComponent<LoaderPart>(), firstBubble->findComponent<LoaderPart>()}));
}

TEST_F(SceneFileFieldsTest, ReferencesToNothingStayEmptyWithOneLineEach) {
    // Outside belongs to no file: paths start at the file's own objects. Fields are read, and so
    // reported, in the order of their names.
    eng.scene().createObject("Outside");
    build(R"({"objects": [
        {"name": "Probe", "components": [{"type": "LoaderProbe",
            "target": "Shelf/Cup",
            "part": "Shelf",
            "stops": ["Shelf", "Nowhere", null, "Outside", "Shelf/Cup"],
            "parts": ["Shelf/Jar", "Shelf/Cup", "Shelf"]}]},
        {"name": "Shelf", "children": [{"name": "Jar", "components": [{"type": "LoaderPart"}]}]},
        {"name": "Shelf", "children": [{"name": "Cup", "components": [{"type": "LoaderPart"}]}]}
    ]})");
    auto* p = object("Probe").findComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    // Outside is root 0 because it was created before the build, which adds to the scene; Probe is
    // 1 and the two Shelves are 2 and 3.
    ASSERT_EQ(eng.scene().roots().size(), 4u);
    Object* shelf = eng.scene().roots()[2];  // the first of the file's two
    Object* jar = shelf->children()[0];
    EXPECT_EQ(p->target.get(), nullptr) << "the first Shelf has no Cup; the second one is never looked at";
    EXPECT_EQ(p->part.get(), nullptr);
    // Five entries go in and five come out. Index 2 is a written null, which is no mistake and
    // logs nothing; 1, 3 and 4 each log one line.
    EXPECT_EQ(targetsOf(p->stops), (std::vector<Object*>{shelf, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(targetsOf(p->parts), (std::vector<LoaderPart*>{jar->findComponent<LoaderPart>(), nullptr, nullptr}));
    // The place in each line counts from the top of the JSON, so Probe is /objects/0 although it
    // is root 1 in the scene. A missing object and an object without the component get different
    // words.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            R"(scenes/Test.json: /objects/0/components/0/part: "Shelf" has no LoaderPart; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/parts/1: no object "Shelf/Cup"; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/parts/2: "Shelf" has no LoaderPart; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/stops/1: no object "Nowhere"; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/stops/3: no object "Outside"; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/stops/4: no object "Shelf/Cup"; the reference stays empty)",
            R"(scenes/Test.json: /objects/0/components/0/target: no object "Shelf/Cup"; the reference stays empty)",
        }));

    // Using the empty reference later reports it by its field's name and does nothing.
    log.clear();
    p->target->setActive(false);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"missing target"}));
}

TEST_F(SceneFileFieldsTest, LeftOutFieldsKeepTheirDefaultsAndNullMeansNone) {
    // probeScene puts these fields on a LoaderProbe of an object named "Probe". A written null is
    // a valid way to say none, so it leaves no log line, unlike a path that finds nothing.
    build(probeScene(R"("count": 4, "target": null, "part": null, "face": null, "chime": "", "steps": [])"));
    auto* p = object("Probe").findComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->drift, (Vec3{9, 9, 9}));
    EXPECT_FALSE(p->target);
    EXPECT_FALSE(p->part);
    EXPECT_TRUE(p->face.empty());
    EXPECT_TRUE(p->chime.empty());
    EXPECT_TRUE(p->steps.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(SceneFileFieldsTest, NumbersAreReadAtTheirEdges) {
    // An int field also takes a whole number spelled as 2.0 or 1e3. The other rows sit at the ends
    // of int and near the largest float; 1e-50 is below the smallest float above zero, about
    // 1.4e-45, and becomes 0.
    const struct {
        const char* fields;
        // The lowest int is written as -2147483647 - 1 below, because 2147483648 does not fit an
        // int and the minus sign is applied only afterwards.
        int count;
        float speed;
    } cases[] = {
        {R"("count": 2.0, "speed": 1)", 2, 1.0f},
        {R"("count": -2147483648, "speed": -0.0)", -2147483647 - 1, 0.0f},
        {R"("count": 2147483647, "speed": 3.4e38)", 2147483647, 3.4e38f},
        {R"("count": 1e3, "speed": 1e-50)", 1000, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // A build adds to the scene it is given, so a shared engine would leave the first row's
        // probe at roots()[0] for the later rows.
        Engine local;
        std::string error;
        ASSERT_TRUE(JsonSceneSource::buildFromText(probeScene(c.fields), "scenes/Test.json", local.scene(), error))
            << error;
        auto* p = local.scene().roots()[0]->findComponent<LoaderProbe>();
        EXPECT_EQ(p->count, c.count);
        EXPECT_EQ(p->speed, c.speed);
    }
}

}  // namespace
