#include "desktop/DesktopCommandLine.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRuns.h"
#include "frame/BuildOrder.h"
#include "frame/PrefKeys.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testkit::TempDir;

const fs::path kContent = fs::path(TB_TEST_DATA_DIR) / "replay-content";
// The build list and the content folder that runs use by default; Lobby is its only scene, so a
// run without --scene lands there.
const headless::GameSetup kGame{{"Lobby"}, kContent};

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the guard, as a
    // literal does. A null value means unset.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not survive setenv. An empty optional records that the variable was unset, which differs
        // from set but empty.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// No display of any kind for the test's time.
struct NoDisplay {
    ScopedEnv display{"DISPLAY", nullptr};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    // A driver choice inherited from the shell that runs the tests would otherwise influence
    // whether a window can open.
    ScopedEnv driver{"SDL_VIDEODRIVER", nullptr};
};

struct Outcome {
    int code = -1;
    std::string out, err;
};

// Hands runDesktop over directly, so no module file has to be found or loaded. Each call has fresh
// streams, and the code stays -1 unless the run sets it.
Outcome run(const std::vector<std::string>& args, const headless::GameSetup& game = kGame) {
    std::ostringstream out, err;
    Outcome o;
    o.code = desktop::runCommandLine(args, game, out, err, desktop::runDesktop);
    o.out = out.str();
    o.err = err.str();
    return o;
}

const std::string kNoDisplayNote =
    "tinybistro: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the headless game instead "
    "(--headless --log)\n";

const std::string kHowToPlayNote =
    "tinybistro: to play, start tinybistro where a display is (in a desktop session, or from one over ssh -X), "
    "or play it in a browser: ./scripts/web in the sources builds the browser version (see README.md)\n";

// What it did and how to play, once the headless game has run.
std::string afterwards(const std::string& scene) {
    return "tinybistro: the headless game ran from the scene \"" + scene +
           "\" and stopped (its log is above); without a display nothing can be shown.\n" + kHowToPlayNote;
}

TEST(DesktopCommandLineTest, WithoutADisplayThePlayRunsHeadlessAndSaysSo) {
    const NoDisplay none;
    const Outcome bare = run({});
    EXPECT_EQ(bare.code, 0);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, kNoDisplayNote + afterwards("Lobby"));

    // The build order's first scene, with the log on.
    const Outcome missing = run({}, headless::GameSetup{{"Kitchen", "Lobby"}, kContent});
    // A scene that can't be loaded ends the run with 1, and the closing note about how to play is
    // left out.
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "[0.000] Scene \"Kitchen\" couldn't be loaded: it is not in the build list\n");
    EXPECT_EQ(missing.err,
              kNoDisplayNote + "tinybistro: Scene \"Kitchen\" couldn't be loaded: it is not in the build list\n");

    const Outcome recording = run({"--record", "never.txt", "--scene", "Lobby"});
    EXPECT_EQ(recording.code, 0);
    EXPECT_EQ(recording.err,
              kNoDisplayNote + "tinybistro: --record needs the window: nothing is recorded\n" + afterwards("Lobby"));
    EXPECT_FALSE(fs::exists("never.txt"));

    // A video driver that SDL cannot start is no display either.
    const ScopedEnv broken("SDL_VIDEODRIVER", "no-such-driver");
    // The later guard overrides the cleared driver and is undone first, after which the earlier
    // one can still restore the value from outside the test.
    const Outcome refused = run({});
    EXPECT_EQ(refused.code, 0);
    // The reason in the parentheses is not compared, only the text on either side of it.
    EXPECT_TRUE(refused.err.starts_with("tinybistro: no window can open (")) << refused.err;
    EXPECT_TRUE(refused.err.ends_with("); running the headless game instead (--headless --log)\n" + afterwards("Lobby")))
        << refused.err;
}

// The game's own content has a short play: where no window can open, one
// whole order is played by itself from the start, then it says how to play.
TEST(DesktopCommandLineTest, WithoutADisplayTheGamePlaysOneWholeOrderAndSaysHowToPlay) {
    const NoDisplay none;
    TempDir home;
    const ScopedEnv data("XDG_DATA_HOME", home.path().c_str());
    const headless::GameSetup game{game::buildOrder(), TB_CONTENT_DIR, "", game::prefkeys::TotalScore};
    const Outcome played = run({}, game);
    EXPECT_EQ(played.code, 0);
    EXPECT_TRUE(played.out.starts_with("[6.000] replay: tap Privacy Panel/Accept at ")) << played.out;
    EXPECT_NE(played.out.find("] MainScore::10\n"), std::string::npos) << played.out;
    EXPECT_EQ(played.err,
              kNoDisplayNote +
                  "tinybistro: that was one whole order, played by itself from the start through the scenes "
                  "Splash > MainMenu > Selection > Food1 > Selection; the coins went from 0 to 30\n" +
                  kHowToPlayNote);
    // The coins and the consent were the run's own: nothing is kept for the
    // player, not even in a preferences file given on the command line.
    EXPECT_TRUE(fs::is_empty(home.path()));
    const fs::path prefs = home / "prefs.txt";
    // The game binary, as a second play in this process would start from the first one's game state.
    const engine::testkit::BinaryOutcome again = engine::testkit::runGameBinary({"--prefs", prefs.string()});
    EXPECT_EQ(again.code, 0);
    EXPECT_NE(again.err.find("; the coins went from 0 to 30\n"), std::string::npos) << again.err;
    EXPECT_FALSE(fs::exists(prefs));
}

TEST(DesktopCommandLineTest, TakesAScreenshotWithoutADisplay) {
    const NoDisplay none;
    TempDir dir;
    const fs::path shot = dir / "lobby.png";
    const Outcome taken = run({"--screenshot", shot.string(), "--size", "320x180", "--content", kContent.string(),
                               "--scene", "Lobby", "--at", "0.5"});
    EXPECT_EQ(taken.code, 0) << taken.err;
    EXPECT_EQ(taken.err, "tinybistro: saved " + shot.string() + " (320x180, 0.500 s of run time)\n");
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    // Stops the test here on failure, since the lines below dereference the picture.
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 320);
    EXPECT_EQ(picture->h, 180);
    SDL_FreeSurface(picture);

    // A picture that cannot be written is a failed run, not a success.
    const fs::path nowhere = dir / "missing folder" / "x.png";
    const Outcome failed = run({"--screenshot", nowhere.string(), "--content", kContent.string()});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.starts_with("tinybistro: cannot write " + nowhere.string())) << failed.err;
}

// A full disk once got an empty file, "saved" and exit 0.
TEST(DesktopCommandLineTest, AScreenshotThatCannotBeWrittenWholeIsAFailedRun) {
    const NoDisplay none;
    const Outcome full = run({"--screenshot", "/dev/full", "--size", "64x36", "--content", kContent.string()});
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "tinybistro: cannot write /dev/full (cannot write /dev/full: No space left on device)\n");

    // Through a symlink the file it leads to gets the picture; the link stays.
    TempDir dir;
    fs::create_symlink("real.png", dir / "link.png");
    engine::testkit::writeTextFile(dir / "real.png", "old");
    const Outcome linked = run({"--screenshot", (dir / "link.png").string(), "--size", "64x36", "--content",
                                kContent.string()});
    EXPECT_EQ(linked.code, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    SDL_Surface* picture = IMG_Load((dir / "real.png").string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 64);
    SDL_FreeSurface(picture);
    EXPECT_EQ(dir.entryNames().size(), 2u) << "no temp file left";
}

TEST(DesktopCommandLineTest, BenchmarksFramesAndPassesOtherRunsOn) {
    const Outcome bench = run({"--bench-frames", "5", "--size", "160x90", "--content", kContent.string()});
    EXPECT_EQ(bench.code, 0) << bench.err;
    // Only the fixed start is compared, because the measured times differ from run to run.
    EXPECT_TRUE(bench.out.starts_with("frames: 5 at 160x90, scene Lobby, software renderer, no vsync\nupdate: median "))
        << bench.out;
    EXPECT_NE(bench.out.find("\ndraw:   median "), std::string::npos) << bench.out;

    const Outcome headless = run({"--headless", "--content", kContent.string(), "--until", "0", "--dump"});
    EXPECT_EQ(headless.code, 0);
    // The count of 7 depends on the Lobby scene in the test content and has to follow any change
    // there.
    EXPECT_TRUE(headless.out.starts_with("== dump at 0.000 s: 7 objects ==\n")) << headless.out;

    EXPECT_EQ(run({"--help"}).out, desktop::usageText());
    const Outcome bad = run({"--at", "1"});
    // Bad arguments give 2, distinct from the 1 of a run that started and failed.
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "tinybistro: --at needs --screenshot (see tinybistro --help)\n");
}

}  // namespace
