/*
 * Feeds broken, oversized and randomly damaged scene files to JsonSceneSource and checks that each
 * is refused with one exact message and leaves the scene untouched. Most tests build a table of
 * ErrorCase rows and hand it to expectRejected, which does the building and checking. The tables
 * go from the outside in: JSON syntax, then the shape of files and objects, then components, then
 * single field values. Two further tests cover the size limits, including that the limits
 * themselves are allowed, and a fixture cut short or altered at random. Spots are given as JSON
 * Pointer paths with indices from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderProbes.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/content/SceneFileBuilder.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using namespace engine::loadertest;

struct ErrorCase {
    // May hold a NUL byte, which a C string could not carry.
    std::string text;
    std::string error;  // after "scenes/Bad.json: "
};

// Each case is built into a scene that already holds one object, inside a
// batch that is then ended as if nothing went wrong: a rejected file must
// leave exactly that object behind and say what is wrong in one message.
void expectRejected(const std::vector<ErrorCase>& cases) {
    // One capture serves all cases and is cleared after each, so a stray line is blamed on the
    // case that logged it.
    testkit::LogCapture log;
    for (const ErrorCase& c : cases) {
        // Cut to 200 characters because some texts run to hundreds of thousands.
        SCOPED_TRACE(c.text.substr(0, 200));
        // A new engine per case, so objects left behind by one cannot upset the next.
        Engine eng;
        Object& counter = eng.scene().createObject("Counter");
        counter.addComponent<LoaderPart>().label = "kept";
        std::string error;
        eng.scene().beginBatch();
        EXPECT_FALSE(JsonSceneSource::buildFromText(c.text, "scenes/Bad.json", eng.scene(), error));
        eng.scene().endBatch();
        EXPECT_EQ(error, "scenes/Bad.json: " + c.error);
        // Compares pointers: the surviving root must be the very object made above, not another
        // one of the same name.
        EXPECT_EQ(eng.scene().roots(), (std::vector<Object*>{&counter}));
        // Also catches leftovers that are not roots, such as a child attached to the counter.
        EXPECT_EQ(eng.scene().objectCount(), 1u);
        EXPECT_EQ(counter.components().size(), 1u);
        // The fault is handed back through the error string; logging it as well would report it
        // twice.
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
        log.clear();
    }
}

// Depth counts the innermost object: a depth of 1 gives the leaf alone, and each turn of the loop
// wraps one more parent around it.
std::string nested(int depth) {
    std::string text = R"({"name": "leaf"})";
    for (int i = 1; i < depth; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
    return R"({"objects": [)" + text + "]}";
}

TEST(SceneFileErrorsTest, TextThatIsNotJsonIsRejectedWithItsLineAndColumn) {
    // Columns count bytes from 1, and text that ends too early is reported one past its last byte:
    // 25 characters give column 26. In the UTF-8 row 0xC3 opens a two-byte sequence at column 24,
    // and the error falls on the byte after it, which cannot continue it. Bytes that are not valid
    // UTF-8 appear as '?' in the message. The number overflow, 1e400 being beyond a double, is the
    // one row without a line and column.
    expectRejected({
        {"",
         "line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {R"({"objects": [{"name": "A")",
         "line 1, column 26: not valid JSON: syntax error while parsing object - unexpected end of input; "
         "expected '}'"},
        {"{\"objects\": []}\n]",
         "line 2, column 1: not valid JSON: syntax error while parsing value - unexpected ']'; expected end of input"},
        {"{\"objects\": []} {}",
         "line 1, column 17: not valid JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"\xff\xfe{",
         "line 1, column 1: not valid JSON: syntax error while parsing value - invalid literal; last read: '?'"},
        {std::string("{\"objects\": []}\n  \0garbage", 26), "line 2, column 3: not valid JSON: a NUL byte"},
        {"{\"objects\": [{\"name\": \"\xc3\x28\"}]}",
         "line 1, column 25: not valid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 "
         "byte; last read: '\"?('"},
        {"{\"objects\": [], // note\n}",
         "line 1, column 17: not valid JSON: syntax error while parsing object key - invalid literal; last read: "
         "'\"objects\": [], /'; expected string literal"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "not valid JSON: number overflow parsing '1e400'"},
    });
}

TEST(SceneFileErrorsTest, FileAndObjectShapeErrorsNameTheSpot) {
    // Where a key is unknown the path ends in that key; where one is missing it stops at the
    // object that lacks it. The row of 100,000 nested brackets must be refused at its outermost
    // list, which holds one value, without going through the depth below it.
    expectRejected({
        {"[]", R"(expected an object with an "objects" list, found a list of 0 values)"},
        {"{}", R"(a scene file needs an "objects" list)"},
        {R"({"objects": {}})", "/objects: expected a list, found an object"},
        {R"({"objects": [], "title": "Hall"})", R"(/title: unknown key "title" (a scene file has only "objects"))"},
        {R"({"objects": [5]})", R"(/objects/0: expected an object with a "name", found 5)"},
        {R"({"objects": [{"tag": "x"}]})", R"(/objects/0: an object needs a "name")"},
        {R"({"objects": [{"name": 7}]})", "/objects/0/name: expected a string, found 7"},
        {R"({"objects": [{"name": ""}]})", R"(/objects/0/name: expected an object name (not empty, no '/'), found "")"},
        {R"({"objects": [{"name": "a/b"}]})",
         R"(/objects/0/name: expected an object name (not empty, no '/'), found "a/b")"},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         R"(/objects/0/colour: unknown key "colour" (an object has name, tag, active, position, rotation, scale, )"
         "components, children)"},
        {R"({"objects": [{"name": "A", "tag": null}]})", "/objects/0/tag: expected a string, found null"},
        {R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active: expected true or false, found 1"},
        {R"({"objects": [{"name": "A", "position": [1]}]})",
         "/objects/0/position: expected a list of 2 or 3 numbers, found a list of 1 value"},
        {R"({"objects": [{"name": "A", "rotation": [0, 0, "90"]}]})",
         "/objects/0/rotation/2: expected a number, found a string"},
        {R"({"objects": [{"name": "A", "scale": 2}]})", "/objects/0/scale: expected a list of 2 or 3 numbers, found 2"},
        {R"({"objects": [{"name": "A", "children": {}}]})", "/objects/0/children: expected a list, found an object"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "children": [true]}]}]})",
         R"(/objects/1/children/0/children/0: expected an object with a "name", found true)"},
        {nested(65),
         [] {
             std::string at = "/objects/0";
             // 64 steps down from the root object reach the 65th level, the first one too deep.
             for (int i = 1; i < 65; ++i) at += "/children/0";
             return at + ": objects may be nested at most 64 deep";
         }()},
        {R"({"objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         R"(/objects/0: expected an object with a "name", found a list of 1 value)"},
    });
}

TEST(SceneFileErrorsTest, ComponentErrorsNameTheSpot) {
    // In a path a '/' inside a key is written ~1 and a '~' is written ~0, so the key a/b~c becomes
    // a~1b~0c, while the text after it shows the key as it was. In the last row sound objects and
    // a sound component come before the bad field, so refusing the file must also take back
    // whatever was already made.
    expectRejected({
        {R"({"objects": [{"name": "A", "components": {}}]})",
         "/objects/0/components: expected a list, found an object"},
        {R"({"objects": [{"name": "A", "components": ["Sprite"]}]})",
         R"(/objects/0/components/0: expected a component: an object with a "type", found a string)"},
        {R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
         R"(/objects/0/components/0: a component needs a "type")"},
        {R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})",
         "/objects/0/components/0/type: expected a string, found 5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spritee"}]}]})",
         R"(/objects/0/components/0/type: unknown component type "Spritee")"},
        {probeScene(R"("sped": 1)"), R"(/objects/0/components/0/sped: LoaderProbe has no field "sped")"},
        {probeScene(R"("a/b~c": 1)"), R"(/objects/0/components/0/a~1b~0c: LoaderProbe has no field "a/b~c")"},
        {probeScene(R"("enabled": "no")"), "/objects/0/components/0/enabled: expected true or false, found a string"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "components": [)"
         R"({"type": "LoaderPart"}, {"type": "LoaderProbe", "speed": "fast"}]}]}]})",
         "/objects/1/children/0/components/1/speed: expected a number, found a string"},
    });
}

// No value is converted to fit: 1 is not true, "3" is not 3, and null is no string. Numbers must
// also fit the field, so 3000000000 is refused for an int and 1e39 for a float. Paths and asset
// names are checked for their form here; whether an object or picture of that name exists plays no
// part in these rows.
TEST(SceneFileErrorsTest, ValuesOfTheWrongKindNameTheFieldAndWhatWasFound) {
    // For a list the message points at the element, as in steps/1, and for a list of vectors at
    // the number inside it, as in marks/0/2. Two rows use the delimiter R"x( because their text
    // contains )" itself, which would end a plain raw string early.
    const struct {
        const char* fields;
        const char* error;  // after "/objects/0/components/0/"
    } cases[] = {
        {R"("count": "3")", "count: expected an integer, found a string"},
        {R"("count": 1.5)", "count: expected an integer, found 1.5"},
        {R"("count": 3000000000)", "count: expected an integer from -2147483648 to 2147483647, found 3000000000"},
        {R"("speed": "fast")", "speed: expected a number, found a string"},
        {R"("speed": 1e39)", "speed: expected a number from -3.4e38 to 3.4e38, found 1e+39"},
        {R"("loud": 1)", "loud: expected true or false, found 1"},
        {R"("loud": "true")", "loud: expected true or false, found a string"},
        {R"("title": 5)", "title: expected a string, found 5"},
        {R"("title": null)", "title: expected a string, found null"},
        {R"("offset": [1, 2, 3])", "offset: expected a list of 2 numbers, found a list of 3 values"},
        {R"("offset": {"x": 1})", "offset: expected a list of 2 numbers, found an object"},
        {R"("drift": [1, "2"])", "drift/1: expected a number, found a string"},
        {R"("tint": "#12345")", R"(tint: expected a colour "#rrggbb" or "#rrggbbaa", found "#12345")"},
        {R"("tint": "#gg0000")", R"(tint: expected a colour "#rrggbb" or "#rrggbbaa", found "#gg0000")"},
        {R"("tint": "red")", R"(tint: expected a colour "#rrggbb" or "#rrggbbaa", found "red")"},
        {R"("tint": [1, 0])",
         R"x(tint: expected a list of 3 or 4 numbers from 0 to 1, or "#rrggbb(aa)", found a list of 2 values)x"},
        {R"("tint": [1, 0, 2])", "tint/2: expected a number from 0 to 1, found 2"},
        {R"("tint": true)", R"x(tint: expected a list of 3 or 4 numbers from 0 to 1, or "#rrggbb(aa)", found true)x"},
        {R"("mood": 3)", "mood: expected an integer from 0 to 2, found 3"},
        {R"("mood": -1)", "mood: expected an integer from 0 to 2, found -1"},
        {R"("mood": "Happy")", "mood: expected an integer, found a string"},
        {R"("target": 5)", "target: expected an object path or null, found 5"},
        {R"("target": "Hall//Bubble")",
         R"(target: expected an object path (names joined by '/'), found "Hall//Bubble")"},
        {R"("target": "")", R"(target: expected an object path (names joined by '/'), found "")"},
        {R"("part": ["Hall"])", "part: expected an object path or null, found a list of 1 value"},
        {R"("face": 5)", "face: expected a picture name, found 5"},
        {R"("face": "../secret")", R"(face: expected a picture name (plain names joined by '/'), found "../secret")"},
        {R"("face": "/etc/x")", R"(face: expected a picture name (plain names joined by '/'), found "/etc/x")"},
        {R"("chime": "bells/.x")", R"(chime: expected a sound name (plain names joined by '/'), found "bells/.x")"},
        {R"("steps": 5)", "steps: expected a list (each an integer), found 5"},
        {R"("steps": [1, "2"])", "steps/1: expected an integer, found a string"},
        {R"("weights": [true])", "weights/0: expected a number, found true"},
        {R"("lines": ["a", ["b"]])", "lines/1: expected a string, found a list of 1 value"},
        {R"("path": [[0, 0], [1]])", "path/1: expected a list of 2 numbers, found a list of 1 value"},
        {R"("marks": [[0, 0, "z"]])", "marks/0/2: expected a number, found a string"},
        {R"("palette": ["#ff0000", "#ff00"])",
         R"(palette/1: expected a colour "#rrggbb" or "#rrggbbaa", found "#ff00")"},
        {R"("moods": [0, 5])", "moods/1: expected an integer from 0 to 2, found 5"},
        {R"("stops": ["Hall", 5])", "stops/1: expected an object path or null, found 5"},
        {R"("parts": "Hall")", "parts: expected a list (each an object path or null), found a string"},
        {R"("frames": ["ok", "../up"])",
         R"(frames/1: expected a picture name (plain names joined by '/'), found "../up")"},
        {R"("chimes": [7])", "chimes/0: expected a sound name, found 7"},
    };
    // The rows hold just the part that differs; here each gets its scene around it and the common
    // start of the path.
    std::vector<ErrorCase> table;
    for (const auto& c : cases)
        table.push_back({probeScene(c.fields), std::string("/objects/0/components/0/") + c.error});
    expectRejected(table);
}

// The components are pasted in as the inside of a JSON list and repeated for each object. All
// objects share one name, which the loader accepts for siblings.
std::string manyObjects(std::size_t count, const char* components) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"name": "o", "components": [)" + components + "]}";
    return text + "]}";
}

// Counts that would cost more memory or time than any scene is worth: once a
// single emitter asking for two billion particles aborted the game.
TEST(SceneFileErrorsTest, CostsBeyondTheDocumentedBoundsAreRefused) {
    // Left open on purpose: each use adds the particle count and the closing brackets.
    const std::string emitter = R"({"objects": [{"name": "Steam", "components": [{"type": "ParticleEmitter", )";
    // The object row has one object too many, so the fault is at index 20000. The component row
    // has 50000 / 5 + 1 = 10001 objects with five components each: the first 10000 use up the
    // allowance exactly, and the first component of object 10000 goes over it. That row stays well
    // within the object limit, so only the component limit can refuse it.
    expectRejected({
        {emitter + R"("maxParticles": 2147483647}]}]})",
         "/objects/0/components/0/maxParticles: expected an integer from 0 to 10000, found 2147483647"},
        {emitter + R"("maxParticles": -1}]}]})",
         "/objects/0/components/0/maxParticles: expected an integer from 0 to 10000, found -1"},
        {manyObjects(SceneFileBuilder::kMaxObjects + 1, ""), "/objects/20000: a scene file may hold at most 20000 objects"},
        {manyObjects(SceneFileBuilder::kMaxComponents / 5 + 1, R"({"type": "LoaderPart"}, {"type": "LoaderPart"}, )"
                                                             R"({"type": "LoaderPart"}, {"type": "LoaderPart"}, )"
                                                             R"({"type": "LoaderPart"})"),
         "/objects/10000/components/0: a scene file may hold at most 50000 components"},
    });
    // The limits themselves must still load, which an off-by-one in the checks would break.
    Engine eng;
    std::string error;
    EXPECT_TRUE(JsonSceneSource::buildFromText(emitter + R"("maxParticles": 10000}]}]})", "s", eng.scene(), error))
        << error;
    // The scene already holds the emitter's object, so this also shows that the limit counts the
    // objects of one file, not of the scene.
    EXPECT_TRUE(JsonSceneSource::buildFromText(manyObjects(SceneFileBuilder::kMaxObjects, ""), "s", eng.scene(), error))
        << error;

    testkit::TempDir dir;
    // Valid JSON padded with spaces: 15 bytes of text plus the full allowance, so size is the only
    // ground for refusing it.
    testkit::writeTextFile(dir / "Huge.json", R"({"objects": []})" + std::string(JsonSceneSource::kMaxFileBytes, ' '));
    EXPECT_FALSE(JsonSceneSource(dir.path()).build("Huge", eng.scene(), error));
    // The message names the file by its folder's last name, not by the full path.
    EXPECT_EQ(error, dir.path().filename().string() + "/Huge.json: is larger than 4194304 bytes");
}

// Whatever the bytes, a file either loads or is refused with one message
// about that file, and a refused one leaves the scene as it was.
TEST(SceneFileErrorsTest, AnyCutOrMangledFixtureLoadsOrIsRefusedCleanly) {
    const std::string fixture = testkit::readTextFile(std::string(TB_TEST_DATA_DIR) + "/scenes/Fixture.json");
    // Without text there would be no cuts to try and no byte to edit below.
    ASSERT_FALSE(fixture.empty());
    std::vector<std::string> texts;
    // Cuts the fixture at every third byte, starting with an empty text.
    for (std::size_t length = 0; length < fixture.size(); length += 3) texts.push_back(fixture.substr(0, length));
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 400; ++i) {
        std::string text = fixture;
        for (int edits = random.range(1, 4); edits > 0; --edits) {
            // Taken anew for each edit, since inserting and erasing change the length. The index
            // must stay below the size, so this relies on range leaving out its upper bound.
            const auto at = static_cast<std::size_t>(random.range(0, static_cast<int>(text.size())));
            // Drawn from all byte values, so NULs, line breaks and broken UTF-8 turn up as well as
            // changed letters.
            const char byte = static_cast<char>(random.range(0, 256));
            switch (random.range(0, 3)) {
                case 0:
                    text[at] = byte;
                    break;
                case 1:
                    text.insert(at, 1, byte);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        texts.push_back(std::move(text));
    }

    testkit::LogCapture log;
    // Shared by all texts, unlike in expectRejected, so anything one text leaves behind shows up
    // in the count below.
    Engine eng;
    Object& counter = eng.scene().createObject("Counter");
    int refused = 0;
    for (const std::string& text : texts) {
        std::string error;
        if (JsonSceneSource::buildFromText(text, "scenes/Fixture.json", eng.scene(), error)) {
            // Walks a copy, because destroying a root changes the scene's own list. Some damage,
            // say a changed letter in a name, still makes a valid file, and its objects must go
            // before the next text.
            for (Object* root : std::vector<Object*>(eng.scene().roots()))
                if (root != &counter) eng.scene().destroyImmediate(*root);
        } else {
            ++refused;
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix.
            EXPECT_EQ(error.rfind("scenes/Fixture.json: ", 0), 0u) << error;
            // Damaged text quoted in the message may hold line breaks, and they must not split it
            // into several lines.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        // Holds after both branches: a loaded file has been cleared away, a refused one must have
        // left nothing. It is fatal because a leftover object would fail the remaining texts too.
        ASSERT_EQ(eng.scene().objectCount(), 1u) << text;
    }
    // Keeps the test from passing with a loader that accepts nearly anything.
    EXPECT_GT(refused, static_cast<int>(texts.size()) / 2) << "most damage is found";
}

}  // namespace
