/*
 * Checks how scenes written as JSON are found, read, built and refused by JsonSceneSource, alone
 * and behind an Engine. A test writes its files to a temporary folder or passes text to
 * buildFromText, then looks at the scene, the returned error and the captured log. LoaderJournal
 * records hook calls in one list that outlives each engine, so the tests that use it clear it just
 * before the part they check. Where build or buildFromText is called on an open batch, the caller
 * also closes it: endBatch lets the objects in, discardBatch drops them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoaderProbes.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/scene/Scene.h"
#include "platform/services/LogText.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using namespace engine::loadertest;

// One list serves every LoaderJournal in the process, whichever engine or scene it lives in. That
// lets the hooks of an old scene and of the one replacing it appear in a single order.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes each hook it gets; awake also says what its peer holds by then.
class LoaderJournal : public BehaviourOf<LoaderJournal> {
public:
    TB_TYPE(LoaderJournal)
    static void declare(ClassDecl<LoaderJournal>& d) { d.field("peer", &LoaderJournal::peer); }

    // Reading the peer's label here shows whether the peer's own fields were already filled in. A
    // part that was made but not yet read would not say "set".
    void awake() override { write("awake, peer " + (peer ? "\"" + peer->label + "\"" : std::string("empty"))); }
    void onEnable() override { write("onEnable"); }
    void start() override { write("start"); }
    void update() override { write("update"); }
    void onDisable() override { write("onDisable"); }
    void onDestroy() override { write("onDestroy"); }

    // Given in the JSON as a path such as "Last/Part". It stays empty where the file names no
    // peer, which awake has to allow for.
    Ref<LoaderPart> peer;

private:
    // The object's name comes first, as in "First onEnable", so lines of several objects can be
    // told apart in the shared list.
    void write(const std::string& hook) { journal().push_back(object().name() + " " + hook); }
};

TB_REGISTER(LoaderJournal)

TEST(SceneFileLoadTest, FailedLoadKeepsTheCurrentSceneAndWritesOneLine) {
    // The folder comes from the build, so the scenes are found whatever directory the test runs
    // in.
    JsonSceneSource source(std::string(TB_TEST_DATA_DIR) + "/scenes");
    Engine eng;
    eng.setSceneSource(&source);
    ASSERT_TRUE(eng.loadSceneNow("Fixture"));
    Object* waiter = eng.scene().findAny("Waiter").get();
    ASSERT_NE(waiter, nullptr);
    // The count and the address of Waiter are taken before the bad load. Comparing the address
    // afterwards shows that the very same objects live on, which a freshly rebuilt Fixture with
    // equal names would not prove.
    const std::size_t objects = eng.scene().objectCount();

    testkit::LogCapture log;
    // This call asks for the load; the step below carries it out. Without the step there would be
    // no log line yet.
    eng.loadScene("Bad");
    eng.step(1.0 / 60);
    // Places in the error count from zero: /objects/1/components/0 is the first component of the
    // second object. The first object had therefore been reached when the error came, which is why
    // Counter is looked for further down.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Scene \"Bad\" couldn't be loaded: scenes/Bad.json: /objects/1/components/0/sortOrder: "
                               "expected an integer, found 1.5"}));
    EXPECT_EQ(eng.sceneName(), "Fixture");
    EXPECT_EQ(eng.scene().objectCount(), objects);
    EXPECT_EQ(eng.scene().findAny("Waiter").get(), waiter);
    EXPECT_NE(waiter->findComponent<LoaderProbe>(), nullptr);
    EXPECT_FALSE(eng.scene().findAny("Counter")) << "the bad file's first object is gone again";
}

// First's peer is made last in the file; Sleeper is inactive, Resting disabled.
constexpr const char* kJournalScene = R"({"objects": [
    {"name": "First", "components": [{"type": "LoaderJournal", "peer": "Last/Part"}]},
    {"name": "Sleeper", "active": false, "components": [{"type": "LoaderJournal"}]},
    {"name": "Resting", "components": [{"type": "LoaderJournal", "enabled": false}]},
    {"name": "Last", "children": [{"name": "Part", "components": [
        {"type": "LoaderJournal", "peer": "Last/Part"}, {"type": "LoaderPart", "label": "set"}]}]}
]})";

// The old scene must be gone before the first new object wakes, and a peer made later in the file
// must be complete by then. The journal's order proves both at once.
TEST(SceneFileLoadTest, ObjectsOfTheFileWakeOnlyOnceTheWholeFileIsRead) {
    testkit::TempDir dir;
    testkit::writeTextFile(dir / "Old.json",
                           R"({"objects": [{"name": "Old", "components": [{"type": "LoaderJournal"}]}]})");
    testkit::writeTextFile(dir / "New.json", kJournalScene);
    JsonSceneSource source(dir.path());
    Engine eng;
    eng.setSceneSource(&source);
    ASSERT_TRUE(eng.loadSceneNow("Old"));
    // Drops what Old wrote while it was loading, so the expected list begins with its start.
    journal().clear();

    eng.loadScene("New");
    EXPECT_EQ(journal(), std::vector<std::string>{}) << "a load waits for the end of the frame";
    // Two frames are needed. In the first, Old still starts and updates, and the change of scene
    // comes at its end; in the second, the new objects start and update.
    eng.step(1.0 / 60);
    eng.step(1.0 / 60);
    // Sleeper has no line because its object is inactive. Resting wakes but gets no onEnable,
    // start or update, as its component is disabled. First already sees "set", although Last/Part
    // stands at the end of the file.
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "Old start",
                             "Old update",
                             "Old onDisable",
                             "Old onDestroy",
                             "First awake, peer \"set\"",
                             "First onEnable",
                             "Resting awake, peer empty",
                             "Part awake, peer \"set\"",
                             "Part onEnable",
                             "First start",
                             "Part start",
                             "First update",
                             "Part update",
                         }));
    EXPECT_EQ(eng.sceneName(), "New");
}

// With no batch opened by the caller, the text still has to be read to its end before anything
// wakes. The list stops at onEnable because no frame is stepped, and start waits for one.
TEST(SceneFileLoadTest, TextBuiltOutsideAnyBatchWakesAtOnceWhenComplete) {
    Engine eng;
    journal().clear();
    std::string error;
    ASSERT_TRUE(JsonSceneSource::buildFromText(kJournalScene, "scenes/Journal.json", eng.scene(), error)) << error;
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "First awake, peer \"set\"",
                             "First onEnable",
                             "Resting awake, peer empty",
                             "Part awake, peer \"set\"",
                             "Part onEnable",
                         }));
}

// Names that hold a path, a dot or a NUL must be refused in each of the three ways a scene can be
// asked for: contains, build and a load by the engine.
TEST(SceneFileLoadTest, OnlyPlainSceneNamesReachTheDisk) {
    testkit::TempDir dir;
    std::filesystem::create_directories(dir / "scenes" / "sub");
    const std::string scene = R"({"objects": [{"name": "Inside"}]})";
    testkit::writeTextFile(dir / "scenes" / "Hall.json", scene);
    testkit::writeTextFile(dir / "scenes" / "sub" / "Inner.json", scene);
    // Lies one level above the source's folder, so "../Secret" and the absolute path would both
    // find a real file if the name were simply joined to the folder.
    testkit::writeTextFile(dir / "Secret.json", R"({"objects": [{"name": "Secret"}]})");
    JsonSceneSource source(dir / "scenes");
    Engine eng;
    eng.setSceneSource(&source);
    ASSERT_TRUE(eng.loadSceneNow("Hall"));

    testkit::LogCapture log;
    // Several of these lead to files that exist, so a refusal can't be mistaken for a missing
    // file. The last one is given its length of 5 to keep the NUL at its end; as a plain C string
    // it would shrink to "Hall", which is a good name.
    const std::string names[] = {
        "../Secret",
        "sub/Inner",
        "",
        (dir / "Secret").string(),
        "..",
        ".",
        "Hall.json",
        "sub\\..\\Hall",
        std::string("Hall\0", 5),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(source.contains(name));
        std::string error;
        Scene& s = eng.scene();
        // build is called here without the engine's loading around it, so the test opens the batch
        // itself and discards it, leaving Hall as it was.
        s.beginBatch();
        EXPECT_FALSE(source.build(name, s, error));
        s.discardBatch();
        EXPECT_EQ(error, nlohmann::json(name).dump() + " is not a scene name");

        log.clear();
        eng.loadScene(name);
        eng.step(1.0 / 60);
        // Through the engine the same names get another message than from build, and logSafe
        // rather than JSON quoting makes them printable.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Scene \"" + logSafe(name) + "\" couldn't be loaded: it is not in the build list"}));
        EXPECT_EQ(eng.sceneName(), "Hall");
        EXPECT_TRUE(eng.scene().findAny("Inside"));
        EXPECT_FALSE(eng.scene().findAny("Secret"));
    }
}

// Each was once told as "not in the build list", and a pipe would have blocked the game.
TEST(SceneFileLoadTest, ASceneFileThatIsNoFileSaysWhatIsWrongWithIt) {
    testkit::TempDir dir;
    const std::filesystem::path scenes = dir / "scenes";
    std::filesystem::create_directories(scenes / "Folder.json");
    // Opening a pipe for reading waits until somebody writes to it. A loader that opened it
    // without looking at its kind first would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((scenes / "Pipe.json").c_str(), 0600), 0);
    // Reading this device never comes to an end, so it too must be refused by its kind and not by
    // its content.
    std::filesystem::create_symlink("/dev/zero", scenes / "Zero.json");
    // The link's target is its own name, taken from the folder it lies in, so following it leads
    // round in a circle.
    std::filesystem::create_symlink("Loop.json", scenes / "Loop.json");
    testkit::writeTextFile(dir / "real.json", R"({"objects": [{"name": "Linked"}]})");
    // A link as such is no reason to refuse: this one ends at a regular file, even outside the
    // scenes folder, and has to load.
    std::filesystem::create_symlink(dir / "real.json", scenes / "Linked.json");
    JsonSceneSource source(scenes);
    Engine eng;
    eng.setSceneSource(&source);
    const struct {
        const char* scene;
        const char* problem;
    } cases[] = {
        {"Folder", "scenes/Folder.json: can't be read: a folder, not a regular file"},
        {"Pipe", "scenes/Pipe.json: can't be read: a pipe, not a regular file"},
        {"Zero", "scenes/Zero.json: can't be read: a device, not a regular file"},
        {"Loop", "scenes/Loop.json: can't be read: a symlink loop"},
    };
    testkit::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        log.clear();
        EXPECT_FALSE(eng.loadSceneNow(c.scene));
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Scene \"" + std::string(c.scene) + "\" couldn't be loaded: " + c.problem}));
    }
    EXPECT_TRUE(eng.loadSceneNow("Linked"));
    EXPECT_TRUE(eng.scene().findAny("Linked"));
}

// A 4 MB key, or a number the parser quotes whole, once made one 4 MB log line;
// a direction override in a type name turned the line around.
TEST(SceneFileLoadTest, ErrorLinesCutLongKeysAndNumbersAndEscapeDirectionControls) {
    // 4 << 20 is 4,194,304 characters, far more than the 600 the whole error may take.
    const std::string longKey(4 << 20, 'k');
    // The largest double has 309 digits, so 400,000 nines overflow it and make the parser report
    // the number.
    const std::string longNumber(400000, '9');
    const struct {
        const char* what;
        std::string text;
        const char* part;
    } cases[] = {
        {"key", R"({"objects": [{"name": "a", "components": [{"type": "Camera", ")" + longKey + R"(": 1}]}]})",
         "/objects/0/components/0/kkkk"},
        {"number", R"({"objects": [{"name": "a", "position": [)" + longNumber + "]}]}", "number overflow"},
        {"override", R"({"objects": [{"name": "a", "components": [{"type": "Cam\u202eera"}]}]})",
         "unknown component type \"Cam\\xe2\\x80\\xaeera\""},
        {"isolate", R"({"objects": [{"name": "a", "components": [{"type": "A\u2067B\u200fC"}]}]})",
         "\"A\\xe2\\x81\\xa7B\\xe2\\x80\\x8fC\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine eng;
        std::string error;
        eng.scene().beginBatch();
        EXPECT_FALSE(JsonSceneSource::buildFromText(c.text, "scenes/X.json", eng.scene(), error));
        eng.scene().discardBatch();
        EXPECT_LT(error.size(), 600u);
        EXPECT_NE(error.find(c.part), std::string::npos) << error;
        EXPECT_EQ(error.find("\xe2\x80\xae"), std::string::npos);
    }
}

// Left out are Folder.json, which is a directory, notes.txt for its ending, Two.parts.json for the
// second dot, and .json, which has no name before the dot. A folder that doesn't exist gives an
// empty list.
TEST(SceneFileLoadTest, SceneNamesListsThePlainJsonFilesSorted) {
    testkit::TempDir dir;
    std::filesystem::create_directories(dir / "Folder.json");
    for (const char* file : {"Zoo.json", "Hall.json", "Main Menu.json", "notes.txt", "Two.parts.json", ".json"})
        testkit::writeTextFile(dir / file, "{}");
    EXPECT_EQ(JsonSceneSource(dir.path()).sceneNames(), (std::vector<std::string>{"Hall", "Main Menu", "Zoo"}));
    EXPECT_EQ(JsonSceneSource(dir / "missing").sceneNames(), std::vector<std::string>{});
}

}  // namespace

namespace {

using namespace engine;

// Takes the roots in scene order and leaves their children out, which is enough here because the
// scenes below are flat.
std::vector<std::string> namesOf(const Scene& scene) {
    std::vector<std::string> names;
    for (const Object* root : scene.roots()) names.push_back(root->name());
    return names;
}

// Read ahead, a file is parsed before its scene loads; what the load builds,
// or the error it tells, is the same as without, even for a file changed since.
TEST(SceneFileLoadTest, AFileReadAheadIsParsedBeforeItsLoadAndBuildsAsWithout) {
    testkit::TempDir dir;
    const std::filesystem::path scenes = dir / "scenes";
    std::filesystem::create_directories(scenes);
    testkit::writeTextFile(scenes / "Hall.json", R"({"objects": [{"name": "Counter"}, {"name": "Door"}]})");
    testkit::writeTextFile(scenes / "Broken.json", R"({"objects": [{"name": )");
    testkit::writeTextFile(scenes / "Changed.json", R"({"objects": [{"name": "Old"}]})");
    testkit::writeTextFile(dir / "Outside.json", R"({"objects": [{"name": "Secret"}]})");
    const struct {
        const char* scene;
        // What hasParsed must say straight after readAhead: false for a broken or missing file and
        // for a name that isn't plain. None of these may show until build gives its error.
        bool parsedAhead;
        std::string changedTo;  // written after reading ahead, before the load
    } cases[] = {
        {"Hall", true, ""},
        {"Broken", false, ""},
        {"Changed", true, R"({"objects": [{"name": "New"}]})"},
        {"Missing", false, ""},
        {"../Outside", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        JsonSceneSource ahead(scenes);
        ahead.readAhead(c.scene);
        EXPECT_EQ(ahead.hasParsed(c.scene), c.parsedAhead);
        // Old and New are equally long, so the file's size alone doesn't tell that it changed.
        // Both sources must build New.
        if (!c.changedTo.empty()) testkit::writeTextFile(scenes / (std::string(c.scene) + ".json"), c.changedTo);

        // Has read nothing ahead, so its result is the measure for the other source.
        JsonSceneSource plain(scenes);
        Engine withAhead, without;
        std::string aheadError, plainError;
        withAhead.scene().beginBatch();
        without.scene().beginBatch();
        const bool built = ahead.build(c.scene, withAhead.scene(), aheadError);
        EXPECT_EQ(built, plain.build(c.scene, without.scene(), plainError));
        withAhead.scene().endBatch();
        without.scene().endBatch();
        EXPECT_EQ(aheadError, plainError);
        EXPECT_EQ(namesOf(withAhead.scene()), namesOf(without.scene()));
        // Ending the batch after a failed build must bring no objects in, so a scene has roots
        // exactly when its build succeeded.
        EXPECT_EQ(built, !namesOf(withAhead.scene()).empty());
    }
}

}  // namespace
