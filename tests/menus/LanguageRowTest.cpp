/*
 * Taps the arrows of the language row in a nearly empty scene and checks the words it shows, the
 * language the game then reads in and the number stored for it. CornerRow sets up the engine, the
 * camera and the row, and turns an arrow's place in the world into a touch on the screen. A
 * headless start over the same preference file then shows that the stored choice is found again.
 * The reading language and the system's are set through free functions and not on an engine, so
 * the tests must put them in a known state themselves.
 */
#include "menus/LanguageRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "frame/TouchTestKit.h"
#include "run/CommandLineRun.h"
#include "headless/HeadlessBackend.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/FilePrefStore.h"
#include "support/LanguageScope.h"
#include "support/TempDir.h"
#include "support/TextScenes.h"

namespace {

// A corner with nothing but the row, at 72 pixels a world unit.
class CornerRow {
public:
    explicit CornerRow(const std::filesystem::path& prefs) : scope(engine::english()) {
        eng.setPrefs(std::make_unique<engine::FilePrefStore>(prefs));
        scenes.add("Corner", std::string(R"({"objects": [)") + game::testing::kMainCameraJson +
                                 R"(, {"name": "Corner", "position": [0, 1, 0]}]})");
        eng.setSceneSource(&scenes);
        EXPECT_TRUE(eng.loadSceneNow("Corner"));
        row = &game::LanguageRow::place(eng.scene(), *eng.scene().findAny("Corner"), {0, -1, 0}, 8, 30);
        eng.step(1.0 / 60);
    }
    // A finger's tap on the arrow, as a grown-up's.
    void tap(const char* arrow) {
        const engine::Vec2 at =
            game::testing::screenOf(eng, eng.scene().findAny(std::string("Corner/Language Row/") + arrow)->position());
        eng.input().touchDown(0, at);
        // A frame passes between the touch and its lift, so the two do not fall into one step.
        eng.step(1.0 / 60);
        eng.input().touchUp(0, at);
        // Half a second of frames lets one tap finish before the next, since the test taps the
        // same arrow twice running.
        for (int i = 0; i < 30; ++i) eng.step(1.0 / 60);
    }
    std::string shown() const { return std::string(row->name->shown()); }

    // Declared first, so English is set before the engine and the row are built, and the scope
    // ends after both are gone.
    engine::testkit::LanguageScope scope;
    // The engine is given a pointer to this, so it stands before the engine and is destroyed after
    // it.
    engine::testkit::TextScenes scenes;
    engine::Engine eng;
    game::LanguageRow* row = nullptr;
};

TEST(LanguageRowTest, EachArrowStepsThroughTheDevicesLanguageAndEveryLanguageShowingTheChoiceAtOnceAndKeepingIt) {
    engine::testkit::TempDir dir;
    {
        CornerRow corner(dir / "prefs.txt");
        // The system's language changes after the row was built, so the row still speaks English
        // at first. Dutch comes in when the arrows return to the device's entry, which is stored
        // as 0 while English is stored as 1.
        engine::setSystemLanguage(engine::languageByCode("nl"));
        EXPECT_EQ(corner.shown(), "Like the device");
        corner.tap("After");
        EXPECT_EQ(corner.shown(), "English");
        EXPECT_EQ(corner.eng.prefs().getInt(engine::kLanguagePrefKey, -1), 1);
        corner.tap("After");
        EXPECT_EQ(corner.shown(), "Deutsch");
        EXPECT_EQ(engine::readingLanguage().code, "de");
        EXPECT_EQ(engine::tr("Stay"), "Bleiben") << "the texts change at once";
        corner.tap("Before");
        corner.tap("Before");
        EXPECT_EQ(engine::readingLanguage().code, "nl") << "the device's language again";
        EXPECT_EQ(corner.shown(), "Zoals het apparaat") << "in the words of the language it is";
        EXPECT_EQ(corner.eng.prefs().getInt(engine::kLanguagePrefKey, -1), 0);
        corner.tap("Before");
        EXPECT_EQ(corner.shown(), "日本語") << "round from the first to the last";
        // This setting would outlive the corner, so it is cleared before the start below and
        // before other tests.
        engine::setSystemLanguage(nullptr);
    }
    // The next start finds the choice before the system's language.
    headless::HeadlessOptions options;
    options.contentDir = TB_CONTENT_DIR;
    options.prefs = dir / "prefs.txt";
    // The start is told to follow the system, so the saved choice has to win over that.
    options.followSystemLanguage = true;
    headless::BackendSettings settings;
    settings.contentDir = TB_CONTENT_DIR;
    settings.prefsFile = options.prefs;
    headless::HeadlessBackend backend(settings);
    std::ostringstream err;
    // Reading is set back to English here; the "ja" below can then come from the preference file
    // and not from what the row left behind.
    engine::testkit::LanguageScope after(engine::english());
    headless::startLanguage(options, backend.engine(), err);
    EXPECT_EQ(engine::readingLanguage().code, "ja");
    EXPECT_EQ(err.str(), "");
}

TEST(LanguageRowTest, APreferenceFileOfAnEarlierVersionLoadsAsItWasAndFollowsTheSystem) {
    engine::testkit::TempDir dir;
    engine::testkit::writeTextFile(dir / "prefs.txt", "");
    {
        engine::FilePrefStore before(dir / "prefs.txt");
        before.setInt("TotalScore", 340);
        before.setInt("privacy", 1);
    }
    engine::FilePrefStore prefs(dir / "prefs.txt");
    EXPECT_EQ(prefs.getInt("TotalScore", 0), 340);
    EXPECT_FALSE(prefs.hasKey(engine::kLanguagePrefKey));
    // A file without the key gives 0, the number of the device's entry, so the system's Turkish is
    // taken.
    EXPECT_EQ(
        engine::startingLanguage({}, prefs.getInt(engine::kLanguagePrefKey, 0), engine::languageByCode("tr")).code,
        "tr");
    prefs.setInt(engine::kLanguagePrefKey, engine::languageByCode("pl")->prefId);
    // Opened while the other store is still alive, so the new value must already be in the file.
    engine::FilePrefStore again(dir / "prefs.txt");
    EXPECT_EQ(again.getInt("TotalScore", 0), 340) << "beside the other keys";
    EXPECT_EQ(again.getInt("privacy", 0), 1);
    // The number is what saved files hold, so giving Polish another one would change the language
    // of players who chose it.
    EXPECT_EQ(again.getInt(engine::kLanguagePrefKey, 0), 8);
}

TEST(LanguageRowTest, ItsArrowsAreLargeEnoughForFingers) {
    engine::testkit::TempDir dir;
    CornerRow corner(dir / "prefs.txt");
    for (const char* arrow : {"Before", "After"}) {
        const engine::Object& object = *corner.eng.scene().findAny(std::string("Corner/Language Row/") + arrow);
        const engine::BoxCollider* box = object.findComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The collider is measured because it is what takes the finger, not the picture. 87 pixels
        // at 72 to the unit are about 1.21 world units.
        EXPECT_GE(box->size.x * 72, 87);
        EXPECT_GE(box->size.y * 72, 87);
    }
}

}  // namespace
