// The shipped "Food6" file: the whole level plays on it with real touches
// and no content report, every field, picture, sound and particle the level
// names is filled in, the sauces are the hall's, and what a child touches is
// big enough and in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/SimpleScale.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "hub/LevelSelection.h"
#include "levels/GlassTriger.h"
#include "levels/KitchenDecor.h"
#include "levels/PastaKitchen.h"
#include "levels/SceneAreas.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameTrack.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The picture, sound and scene checks all build their paths below this folder, so they look at the
// content files themselves and not at what the engine made of them.
const fs::path kContent = TB_CONTENT_DIR;
// The smallest touch area for a child's finger: 87 px of the 720 px high
// screen, on which the camera shows 10 units.
constexpr float kFingerUnits = 1.25f;
// Pulsing things shrink to this much of their size.
constexpr float kPulseLeast = 0.8f;
// Nothing to touch rests in the bottom 5 % of the screen.
constexpr float kLowestTouchY = -4.5f;

// A blank picture counts as missing, so a field nobody filled in fails the same check as a name
// without a file. The name may hold a folder: "pasta/bottle-4" is looked for as
// art/pasta/bottle-4.svg.
bool pictureExists(const engine::Picture& p) {
    return !p.empty() && fs::is_regular_file(kContent / "art" / (p.name + ".svg"));
}
bool soundExists(const engine::SoundClip& clip) {
    return !clip.name.empty() && fs::is_regular_file(kContent / "sounds" / (clip.name + ".json"));
}

// The sauce pictures the hall serves, from its own scene file.
std::vector<std::string> hallSauces() {
    // Declared before the engine because the engine is handed its address: locals are destroyed in
    // reverse order, so the source outlives the engine that reads from it.
    engine::JsonSceneSource files{kContent / "scenes"};
    engine::Engine hall;
    hall.setSceneSource(&files);
    hall.setBuildList({"Selection"});
    std::vector<std::string> names;
    // A hall that doesn't load gives an empty list, as does one without a LevelSelection. The
    // caller has to check the size before it indexes.
    if (!hall.loadSceneNow("Selection")) return names;
    if (const auto* selection = engine::testkit::firstComponentOf<game::LevelSelection>(hall.scene()))
        for (const engine::Picture& sauce : selection->PastaLayer) names.push_back(sauce.name);
    // The hall's order is kept, blank entries included, so names[k] is the name of PastaLayer[k].
    return names;
}

// The pasta level played on the shipped scene file.
struct ShippedPasta : levels_test::KitchenGame {
    // The scene text is read from disk and handed to the shared kitchen game, so these tests see
    // the real file and not a scene built in code.
    ShippedPasta()
        : KitchenGame("Food6", engine::testkit::readTextFile(kContent / "scenes" / "Food6.json")) {}
    // Dereferences the level's static instance, so it is only for use while the level scene is
    // loaded. SetUp asserts this before a test body runs.
    game::Food6& level() { return *game::Food6::instance; }
};

// Each test gets a new fixture and so a freshly opened level, but the GameManager singleton
// outlives them all. That is why SetUp and TearDown set its value by hand.
class PastaSceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene opens, so the level finds 6 from its first frame on. The full play
        // checks that it is still 6 back in the hall.
        game::GameManager::Instance().ActiveChars = 6;
        game.open();
        // A fatal failure in SetUp makes gtest skip the test body, so no test reaches level() with
        // an empty instance.
        ASSERT_TRUE(game::Food6::instance);
    }
    // gtest runs this after a failed SetUp too, so the 6 never leaks into another test of the same
    // process.
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    // Objects are looked up by name alone, so a count of 1 rules out both a missing object and a
    // second one that a lookup could pick instead.
    int countNamed(const std::string& name) {
        int count = 0;
        game.eng.scene().forEachObject([&](engine::Object& o) { count += o.name() == name ? 1 : 0; });
        return count;
    }
    // Counts lines equal to the whole text since the capture began and never starts over. A
    // repeated event is therefore awaited by its running total: the second "pan hit" is a count of
    // 2.
    long logged(const std::string& line) const { return std::count(log.lines().begin(), log.lines().end(), line); }
    game::Food6& level() { return game.level(); }

    // A button that calls the level by name.
    void expectCallsLevel(engine::Object& o, const char* call) {
        SCOPED_TRACE(o.name());
        auto* button = o.findComponent<game::TapButton>();
        // An ASSERT leaves only this helper, not the test that called it. It guards the two reads
        // of the button below, and the caller goes on with its next object.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->targetObject.get(), &level().object());
        // The button finds its method by this text, so renaming the method in the level without
        // changing the scene file shows up here and not at compile time.
        EXPECT_EQ(button->TouchUp, call);
        EXPECT_NE(o.findComponent<engine::BoxCollider>(), nullptr);
    }

    // Declared before the game: members are built in order and destroyed in reverse, so the
    // capture is there before the first scene loads and after the engine is gone.
    engine::testkit::LogCapture log;
    ShippedPasta game;
};

// Plays the order in the one sequence the level allows: jug to the pan, stove on, pasta to the
// plate, sauce, bell. The fixed waits between the steps give the level time to bring the next
// thing, so a longer animation may need a longer wait here.
TEST_F(PastaSceneLoadTest, TheWholeLevelPlaysWithATouchOnEachThingAndNoContentReport) {
    game.stepSeconds(1.5);
    ASSERT_GT(game.drag(*level().ObjJug, level().ObjPan->position(), [&] { return logged("pan hit") == 1; }), 0)
        << "the jug lands on the pan";
    // The switch's button starts disabled, so a tap has no use until the level has enabled it.
    game.stepSeconds(7.5);
    game.tapAt(game.find("stove-button-on").position());
    ASSERT_GT(game.timeWhen(8, [&] { return logged("reset") == 1; }), 0) << "the stove boiled the pasta";
    game.stepSeconds(1.2);
    engine::Object& plate = game.find("plate-big");
    // The plate logs the same "pan hit" line as the pan, so landing on it is the second one and
    // not a line of its own.
    ASSERT_GT(game.drag(*level().BakedPasta, plate.position(), [&] { return logged("pan hit") == 2; }), 0)
        << "the pasta lands on the plate";
    game.stepSeconds(5.5);
    // Grid children count from 0 and choices from 1: child 4 carries ObjectNumber 5, and 5 is what
    // LayerType must hold after the tap.
    game.tapAt(level().Grid->child(4)->position());
    EXPECT_EQ(game.eng.prefs().getInt("LayerType", 0), 5);
    // Outlasts the 13.3 s from choice to bell that the next test measures, so the pasta's 10
    // points are in and the bell can be tapped.
    game.stepSeconds(14);
    EXPECT_EQ(game.eng.prefs().getInt("TotalScore", 0), 10);
    game.tapAt(game.find("BellParent").position());
    game.stepSeconds(1.2);
    // The level scene has been left here, so the checks from this point on read the manager and
    // the log, not level().
    EXPECT_EQ(game.eng.sceneName(), "Selection");
    EXPECT_EQ(game::GameManager::Instance().ActiveChars, 6);
    for (const std::string& line : log.lines()) {
        // Pieces of text that mark a content report. The whole log is searched, from opening the
        // level to the return to the hall, and a match prints its full line.
        for (const char* report : {"missing", "stays empty", "couldn't", "no behaviour", "no clip", "animator on"})
            EXPECT_EQ(line.find(report), std::string::npos) << line;
    }
    // Nothing but the jug and the pasta ever reached a drop target.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.starts_with("milk hit"); }),
              2);
}

// From the first drop of sauce until the bell stands ready nothing is left
// for the child to do: the sauce flows, the pasta steams and twinkles, the
// finished step sparkles, and the bell still comes when it always came.
TEST_F(PastaSceneLoadTest, FromTheSauceTapToTheBellThereIsAlwaysSomethingToWatch) {
    // The steps up to the sauce are those of the full play. Their ASSERTs stop the test at a
    // failed step, so that it doesn't show up further down as a quiet screen or a late bell.
    game.stepSeconds(1.5);
    ASSERT_GT(game.drag(*level().ObjJug, level().ObjPan->position(), [&] { return logged("pan hit") == 1; }), 0);
    game.stepSeconds(7.5);
    game.tapAt(game.find("stove-button-on").position());
    ASSERT_GT(game.timeWhen(8, [&] { return logged("reset") == 1; }), 0);
    game.stepSeconds(1.2);
    ASSERT_GT(game.drag(*level().BakedPasta, game.find("plate-big").position(), [&] { return logged("pan hit") == 2; }),
              0);
    game.stepSeconds(5.5);
    engine::Object& bell = game.find("BellParent");
    // A copy taken before the sauce is chosen. The first frame in which the bell's position
    // differs from it counts as the bell's arrival.
    const engine::Vec3 bellWaits = bell.localPosition();
    // Child 2 is sauce 3. The same 3 is awaited in LayerType and picks the stream in BottlePar, so
    // all three have to change together.
    const engine::Vec3 sauceButton = level().Grid->child(2)->position();
    const engine::Vec2 at = game::testing::screenOf(game.eng, sauceButton);
    // The tap is sent by hand, with one frame between down and up, so that the wait after it can
    // catch the moment the release takes effect.
    game.eng.input().touchDown(0, at);
    game.eng.step(levels_test::kFrame);
    game.eng.input().touchUp(0, at);
    // Counted from the choice, which the tap's release makes.
    const double tapped = game.timeWhen(1, [&] { return game.eng.prefs().getInt("LayerType", 0) == 3; });
    ASSERT_GT(tapped, 0);

    const engine::Camera& camera = *game.eng.mainCamera();
    // Tells whether an active emitter with at least one live particle stands on the 1280 by 720
    // screen. The emitter's own position is tested, not that of each particle.
    const auto particlesInView = [&] {
        bool seen = false;
        game.eng.scene().forEachObject([&](engine::Object& o) {
            const auto* emitter = o.findComponent<engine::ParticleEmitter>();
            // The walk can't be stopped early, so once something is seen the remaining objects are
            // skipped. Without that, a later emitter off the screen would set the result back to
            // false.
            if (seen || !emitter || !o.activeInHierarchy() || emitter->particles().empty()) return;
            const engine::Vec3 p = camera.worldToScreenPoint(o.position());
            seen = p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720;
        });
        return seen;
    };
    // Silence before the first drop doesn't count against the level; the frame by frame watch
    // starts only when the chosen stream has a particle.
    const auto firstDrop = [&] { return !level().BottlePar[3]->getComponent<engine::ParticleEmitter>()->particles().empty(); };
    ASSERT_GT(game.timeWhen(6, firstDrop), 0) << "the sauce pours";
    // In both, -1 means that it hasn't happened yet.
    double quietFrom = -1, bellMoves = -1;
    // The 16 s limit ends the loop when the bell never comes. bellMoves is then still -1 and fails
    // the time check below.
    while (game.now() - tapped < 16 && bellMoves < 0) {
        game.eng.step(levels_test::kFrame);
        if (bell.localPosition() != bellWaits) bellMoves = game.now() - tapped;
        // Runs after the bell check, so the frame in which the bell sets off can't count as quiet.
        // Only the first quiet moment is kept, which is the one the message names.
        if (quietFrom < 0 && bellMoves < 0 && !particlesInView()) quietFrom = game.now() - tapped;
    }
    EXPECT_EQ(quietFrom, -1) << "nothing to watch from " << quietFrom << " s after the tap";
    // The sauce routine's 13.3 s and the bell's first wait of 1 s, to the frame.
    EXPECT_NEAR(bellMoves, 13.3, 2.5 / 60.0) << "the bell comes when it always came";
    // By the time the bell moves, the chosen button has shrunk away again and no longer offers a
    // sauce.
    EXPECT_NEAR(level().Grid->child(2)->localScale().x, 0, 1e-3f);
}

TEST_F(PastaSceneLoadTest, TheControllerHasEveryObjectAndTheHallsSevenSauces) {
    // Pointers to the level's own references, so a field the scene file didn't fill tests false in
    // the loop. A new object field in the level needs its entry here.
    const engine::ObjectRef* fields[] = {
        &level().Grid,        &level().TransparentLayer, &level().ObjJug,       &level().ObjPan,
        &level().ObjPanWater, &level().FireAnim,         &level().UnbakedPasta, &level().BakedPasta,
        &level()._refBottle,  &level()._refPastaKetchup};
    for (const engine::ObjectRef* field : fields) EXPECT_TRUE(*field);
    // Seven sauces and the blank slot 0 make 8. These are ASSERTs because the loop below indexes
    // up to 7.
    ASSERT_EQ(level().Bottle.size(), 8);
    ASSERT_EQ(level().PastaKatchup.size(), 8);
    ASSERT_EQ(level().BottlePar.size(), 8);
    EXPECT_TRUE(level().Bottle[0].empty() && level().PastaKatchup[0].empty() && !level().BottlePar[0])
        << "choices count from 1";

    const std::vector<std::string> served = hallSauces();
    // Also catches the empty list that comes back when the hall couldn't be loaded, before
    // served[k] is read.
    ASSERT_EQ(served.size(), 8u);

    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("sauce " + std::to_string(k));
        EXPECT_TRUE(pictureExists(level().Bottle[k]));
        EXPECT_EQ(level().PastaKatchup[k].name, served[k]) << "the sauce chosen is the one served";
        // Sauce k sits on child k - 1: sauce 1 on child 0, sauce 7 on child 6.
        engine::Object& card = *level().Grid->child(k - 1);
        ASSERT_EQ(card.childCount(), 1);
        EXPECT_EQ(card.child(0)->getComponent<engine::Sprite>()->picture.name, level().Bottle[k].name)
            << "the button shows the bottle it pours";
        ASSERT_TRUE(level().BottlePar[k]);
        engine::Object& stream = *level().BottlePar[k];
        EXPECT_TRUE(stream.parent() == level()._refBottle.get()) << "the stream goes with the bottle";
        const auto* emitter = stream.findComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        EXPECT_FALSE(emitter->playOnAwake);
        // This flag is also what makes EveryNamedSoundParticleAndPictureIsThere ask for a sound
        // source with an existing clip on the same object.
        EXPECT_TRUE(emitter->withSound);
        // Upside down with the bottle, the stream falls.
        EXPECT_NEAR(stream.localEulerAngles().z, 180, 1e-3);
        // Compares each stream with those before it, so sauce 7 is held against 1 to 6. Two
        // choices sharing one emitter would pass all the checks above.
        for (int other = 1; other < k; ++other)
            EXPECT_FALSE(level().BottlePar[other] == level().BottlePar[k]) << "a stream of its own";
    }
    // Before a choice is made, the plate's sauce object already holds the picture of sauce 1; it
    // can't be seen because its alpha is 0.
    EXPECT_EQ(level().PastaKatchup[1].name, level()._refPastaKetchup->getComponent<engine::Sprite>()->picture.name);
}

TEST_F(PastaSceneLoadTest, EverythingStartsAsTheLevelExpectsIt) {
    EXPECT_EQ(level().ObjJug->tag(), "jug");
    EXPECT_EQ(level().BakedPasta->tag(), "readypasta");
    // Things are out of sight in different ways here: alpha 0 for these, visible off for the
    // bottle and the plated pasta, scale 0 for the sauce buttons. Each needs a different change to
    // appear, so the scene file must use the one checked.
    for (const engine::ObjectRef* clear : {&level().ObjPanWater, &level().BakedPasta, &level()._refPastaKetchup})
        EXPECT_EQ((*clear)->getComponent<engine::Sprite>()->alpha(), 0) << (*clear)->name();
    EXPECT_FALSE(level()._refBottle->getComponent<engine::Sprite>()->visible());
    EXPECT_FALSE(game.find("pasta").getComponent<engine::Sprite>()->visible());
    // The pasta carried out of the pan is the pasta that lands on the plate: nothing pops into another dish.
    const auto& carried = *level().BakedPasta->getComponent<engine::Sprite>();
    const auto& plated = *game.find("pasta").getComponent<engine::Sprite>();
    EXPECT_EQ(carried.picture, plated.picture);
    EXPECT_EQ(carried.size, plated.size);
    EXPECT_FALSE(game.find("stove-button-off").getComponent<engine::Sprite>()->visible());
    EXPECT_FALSE(level().FireAnim->getComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(level().FireAnim->getComponent<engine::Sprite>()->cleared()) << "no fire before the stove is on";
    // The sweep over all pictures passes over cleared sprites and doesn't look into frame tracks,
    // so the fire's frames are checked here.
    for (const auto* track : level().FireAnim->findComponents<engine::FrameTrack>())
        for (const engine::Picture& frame : track->pictures) EXPECT_TRUE(pictureExists(frame)) << frame.name;
    EXPECT_FALSE(level().TransparentLayer->activeSelf());
    EXPECT_EQ(level().TransparentLayer->findComponent<engine::BoxCollider>(), nullptr);
    // Its touch area waits until the pasta is cooked.
    ASSERT_NE(level().BakedPasta->findComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(level().BakedPasta->findComponent<engine::BoxCollider>()->enabled());

    // The pan comes from a field of the level and the plate is found by name; both are held to the
    // same rules for a drop target.
    for (const engine::ObjectRef& target : {level().ObjPan, engine::ObjectRef(&game.find("plate-big"))}) {
        SCOPED_TRACE(target->name());
        EXPECT_NE(target->findComponent<game::GlassTriger>(), nullptr);
        auto* box = target->findComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(target->findComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_NE(level().ObjJug->findComponent<engine::Rigidbody>(), nullptr);

    engine::Object& grid = *level().Grid;
    ASSERT_EQ(grid.childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        engine::Object& button = *grid.child(i);
        expectCallsLevel(button, "SelectedBottle");
        // This number ties the button to its sauce: the first button carries 1, the seventh 7,
        // matching the lists that leave slot 0 blank.
        EXPECT_EQ(button.findComponent<game::TapButton>()->ObjectNumber, i + 1);
        EXPECT_FALSE(button.findComponent<game::TapButton>()->enabled());
        EXPECT_EQ(button.localScale().x, 0);
    }
    engine::Object& switchOn = game.find("stove-button-on");
    expectCallsLevel(switchOn, "StoveOn");
    EXPECT_FALSE(switchOn.findComponent<game::TapButton>()->enabled());
    expectCallsLevel(game.find("BellParent"), "OnClickNext");
    EXPECT_TRUE(game.find("BellParent").findChild("mid"));
    expectCallsLevel(game.find("Back"), "Back");

    for (const char* thing : {"Window", "Shelf"}) {
        SCOPED_TRACE(thing);
        engine::Object& o = game.find(thing);
        levels_test::expectWigglesAtATap(o);
        // Behind what the child carries, so a press on the jug is the jug's.
        EXPECT_GT(o.position().z, level().ObjJug->position().z);
    }
}

// The raw pasta sinks through the pan into the cooker: below the cooker's
// top it is gone, not peeking out between the cooker's feet at the bottom of
// the screen; above it, it shows whole, from where it comes in to the pan.
TEST_F(PastaSceneLoadTest, TheRawPastaShowsOnlyAboveTheCooker) {
    engine::Object& raw = *level().UnbakedPasta;
    // The mask lists what it masks and the pasta doesn't know its mask, so every object is
    // searched. The pointer stays null when no mask names the pasta, which the ASSERT after the
    // walk reports.
    const engine::SpriteMask* window = nullptr;
    game.eng.scene().forEachObject([&](engine::Object& o) {
        if (const auto* mask = o.findComponent<engine::SpriteMask>())
            for (const engine::ObjectRef& masked : mask->masked)
                if (masked.get() == &raw) window = mask;
    });
    ASSERT_NE(window, nullptr) << "a window the raw pasta shows through";
    engine::Vec2 low, high;
    window->window(low, high);
    const levels_test::Area cooker = levels_test::spriteArea(game.find("Stove"));
    EXPECT_GE(low.y, cooker.bottom + 0.5f * cooker.height()) << "its bottom edge is the cooker's top part";
    EXPECT_LE(low.y, cooker.top);
    // Half sizes, because the pasta's position is taken as the middle of its picture: the edges
    // lie half a size to each side.
    const float halfWidth = raw.getComponent<engine::Sprite>()->size.x / 2;
    const float halfHeight = raw.getComponent<engine::Sprite>()->size.y / 2;
    // Checked at both heights, the one in the scene file and the one the level uses, since the
    // window has to be tall enough for the higher of them.
    for (const float y : {raw.position().y, game::Food6::kRawPastaY}) {
        EXPECT_GE(high.y, y + halfHeight) << "whole above the pan at y " << y;
        EXPECT_LE(low.x, game::Food6::kRawPastaX - halfWidth);
        EXPECT_GE(high.x, game::Food6::kRawPastaX + halfWidth);
    }
    // The top edge of the sunk pasta lies below the window's bottom edge, so no strip of it is
    // left to show.
    EXPECT_LT(game::Food6::kRawPastaSunkY + halfHeight, low.y) << "sunk out of the window";
}

TEST_F(PastaSceneLoadTest, EveryNamedSoundParticleAndPictureIsThere) {
    std::vector<std::string> sounds = {"show", "hide", "frying", "item", "coins", "skratch"};
    // With the six above, these loops make 30 sounds: random1 to random14 and v1 to v10.
    for (int i = 1; i <= 14; ++i) sounds.push_back("random" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) sounds.push_back("v" + std::to_string(i));
    for (const std::string& name : sounds) {
        SCOPED_TRACE(name);
        EXPECT_EQ(countNamed(name), 1);
        const auto* source = game.find(name).findComponent<engine::SoundSource>();
        ASSERT_NE(source, nullptr);
        // A source that played on waking would sound as soon as the scene opens, not when the
        // level calls for it.
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_TRUE(soundExists(source->clip));
    }
    EXPECT_TRUE(game.find("frying").findComponent<engine::SoundSource>()->loop) << "it boils for 6.5 s";
    for (const char* name : {"waterpar", "taskcomplt", "sceneend"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(countNamed(name), 1);
        const auto* emitter = game.find(name).findComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        EXPECT_FALSE(emitter->playOnAwake);
    }
    for (const char* name : {"stove-button-on", "stove-button-off", "plate-big", "pasta", "BellParent", "mid"})
        EXPECT_EQ(countNamed(name), 1) << name;
    game.eng.scene().forEachObject([&](engine::Object& o) {
        SCOPED_TRACE(o.path());
        // A cleared sprite shows nothing on purpose, so it needs no file; any other sprite must
        // name an existing picture.
        if (const auto* sprite = o.findComponent<engine::Sprite>(); sprite && !sprite->cleared()) {
            EXPECT_TRUE(pictureExists(sprite->picture)) << sprite->picture.name;
        }
        const auto* emitter = o.findComponent<engine::ParticleEmitter>();
        if (!emitter || !emitter->withSound) return;
        // Streams that sound while they flow bring a sound that exists.
        const auto* source = o.findComponent<engine::SoundSource>();
        // Inside the lambda an ASSERT ends only the visit to this object; the walk goes on and
        // reports the others too.
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_TRUE(soundExists(source->clip));
    });
}

// With everything where the level brings it, what the child touches is big
// enough even mid-pulse, above the bottom of the screen and in view on a wide
// and a squarer screen; what waits to be carried starts no drop by itself.
TEST_F(PastaSceneLoadTest, AtTheirPlacesThePlayThingsAreBigEnoughAndInView) {
    using levels_test::Area;
    engine::Object& grid = *level().Grid;
    engine::Object& jug = *level().ObjJug;
    engine::Object& pan = *level().ObjPan;
    engine::Object& pasta = *level().BakedPasta;
    engine::Object& plate = game.find("plate-big");
    engine::Object& bell = game.find("BellParent");
    engine::Object& switchOn = game.find("stove-button-on");
    // The places are set directly instead of being played through, mostly from the level's own
    // constants, so moving a thing in the level moves it here as well. The grid keeps the z of the
    // scene file.
    grid.setPosition({0, -2.44f, grid.position().z});
    for (int i = 0; i < grid.childCount(); ++i)
        grid.child(i)->setLocalScale({game::Food6::kLevel.gridButtonScale, game::Food6::kLevel.gridButtonScale, 1});
    jug.setLocalPosition(game::Food6::kJugStand);
    pan.setLocalPosition(game::Food6::kPanStand);
    plate.setLocalPosition({game::Food6::kPlateX, game::Food6::kPlateY, 0});
    bell.setLocalPosition(game::Food6::kLevel.bellEnd);
    // Switched on as it is once the pasta is cooked, so that the overlap and size checks measure
    // the area the child really gets.
    pasta.findComponent<engine::BoxCollider>()->setEnabled(true);

    const auto overlap = [](engine::Object& a, engine::Object& b) {
        return a.findComponent<engine::BoxCollider>()->worldBounds().overlaps(
            b.findComponent<engine::BoxCollider>()->worldBounds());
    };
    EXPECT_FALSE(overlap(jug, pan));
    EXPECT_FALSE(overlap(jug, plate));
    EXPECT_FALSE(overlap(pasta, plate));
    EXPECT_FALSE(overlap(switchOn, pan)) << "the pan never takes the switch's tap";
    EXPECT_FALSE(overlap(bell, plate));

    // Holds a reference, so the entries are valid only as long as the scene they point into.
    struct Touchable {
        const char* what;
        engine::Object& object;
        float least;  // the smallest scale it shows at
    };
    std::vector<Touchable> touchables = {{"jug", jug, kPulseLeast},
                                         {"cooked pasta", pasta, kPulseLeast},
                                         {"stove switch", switchOn, kPulseLeast},
                                         {"bell", bell, 1},
                                         {"back", game.find("Back"), 1}};
    for (int i = 0; i < grid.childCount(); ++i) touchables.push_back({"sauce button", *grid.child(i), 1});
    // The things on the wall wiggle at a tap; on a squarer screen the shelf may be cut.
    std::vector<Touchable> all = touchables;
    // The wall things join only this longer list, which is checked for size and height. The
    // shorter list is also checked for being in view.
    for (const char* thing : {"Window", "Shelf"}) all.push_back({thing, game.find(thing), 1});
    for (const Touchable& t : all) {
        SCOPED_TRACE(t.what);
        const Area touch = levels_test::colliderArea(t.object);
        // The area is measured at rest and then reduced to the smallest pulse: at 0.8 a thing
        // needs 1.25 / 0.8 = 1.5625 units at rest to pass.
        EXPECT_GE(touch.width() * t.least, kFingerUnits);
        EXPECT_GE(touch.height() * t.least, kFingerUnits);
        EXPECT_GE(touch.bottom, kLowestTouchY);
    }

    const engine::Camera* camera = game.eng.mainCamera();
    ASSERT_NE(camera, nullptr);
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
        game.eng.setScreenSize(screen);
        // Read anew after each change of screen size, because what the camera shows depends on the
        // shape of the screen: 16:9 first, then 4:3.
        const engine::Vec2 min = camera->worldMin(), max = camera->worldMax();
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        const auto expectInView = [&](const std::string& what, const Area& a) {
            EXPECT_TRUE(a.inside(min, max))
                << what << " spans x " << a.left << ".." << a.right << ", y " << a.bottom << ".." << a.top;
        };
        for (const Touchable& t : touchables) {
            expectInView(t.what, levels_test::colliderArea(t.object));
            expectInView(t.what + std::string(" picture"), levels_test::spriteArea(t.object));
        }
        // The pan's picture is taken from its child "Pan Front", so renaming that child in the
        // scene file breaks this line.
        expectInView("pan", levels_test::spriteArea(*pan.findChild("Pan Front")));
        expectInView("plate", levels_test::spriteArea(plate));
        expectInView("plated pasta", levels_test::spriteArea(game.find("pasta")));
        for (const engine::Vec3 place : {engine::Vec3{game::Food6::kBottlePouringPlace},
                                         engine::Vec3{game::Food6::kBottleSlideX, game::Food6::kBottleSlideY, 0}}) {
            // The bottle is placed and turned before it is measured, once for each of its two
            // places, because the area depends on both.
            level()._refBottle->setPosition(place);
            level()._refBottle->setLocalEulerAngles({0, 0, game::Food6::kBottleUpsideDownDegrees});
            const Area bottle = levels_test::spriteArea(*level()._refBottle);
            // The picture turns about the nozzle, which is its middle: the bottle fills the upper half.
            expectInView("pouring bottle", {bottle.left, place.y, bottle.right, bottle.top});
        }
    }
}

}  // namespace
