/*
 * Checks how command line words become a DesktopCommand, without opening a window or running the
 * game. Each test walks a table of argument lists through parseDesktopCommandLine. Accepted lists
 * are compared with a complete DesktopOptions, lists meant for other runs by their kind alone, and
 * refused lists by kind and exact message. The same default content folder goes into the parser
 * and into the expected options, so a case differs from the defaults only where its arguments say
 * so.
 */
#include "desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::DesktopCommand;
using desktop::DesktopOptions;
using Mode = DesktopOptions::Mode;

// Only handed through and compared as a path in these tests, so the folder need not exist.
const std::filesystem::path kDefaultContent = "/games/bistro/content";

// The starting point of each expected result: default options with the mode and content folder
// filled in. A case then sets just the fields its arguments should change.
DesktopOptions defaults(Mode mode = Mode::Window) {
    DesktopOptions o;
    o.mode = mode;
    o.run.contentDir = kDefaultContent;
    return o;
}

TEST(DesktopOptionsTest, ReadsEachModeAndItsOptions) {
    DesktopOptions window = defaults();
    window.run.scene = "Food1";
    window.run.seed = 3;
    window.run.replay = "bug.txt";
    window.run.prefs = "prefs.txt";
    // Replaces the default folder, which shows that --content wins over the path passed to the
    // parser.
    window.run.contentDir = "elsewhere";
    window.fullScreen = true;
    window.run.offline = true;
    window.record = "session.txt";
    window.size = {800, 450};
    DesktopOptions shot = defaults(Mode::Screenshot);
    shot.screenshot = "docs/splash.png";
    shot.at = 2.5;
    shot.size = {320, 180};
    shot.run.scene = "Splash";
    shot.run.replay = "tour.txt";
    shot.run.step = 0.02;
    shot.run.log = true;
    // Covers the options that pretend another device: offline, the Android platform and a
    // placement that has no video to give.
    DesktopOptions androidShot = defaults(Mode::Screenshot);
    androidShot.screenshot = "toast.png";
    androidShot.run.offline = true;
    androidShot.run.platform = engine::PlatformKind::Android;
    androidShot.run.videos.placement.fill = engine::VideoFill::None;
    DesktopOptions bench = defaults(Mode::Bench);
    bench.benchFrames = 500;
    bench.run.scene = "Selection";

    // The cases also vary the order of the options: --at comes before the --screenshot it depends
    // on, so that dependency cannot be judged while reading word by word.
    const struct {
        std::vector<std::string> args;
        DesktopOptions expected;
    } cases[] = {
        {{}, defaults()},
        {{"--scene", "Food1", "--seed", "3", "--replay", "bug.txt", "--prefs", "prefs.txt", "--content", "elsewhere",
          "--fullscreen", "--offline", "--record", "session.txt", "--size", "800x450"},
         window},
        {{"--at", "2.5", "--screenshot", "docs/splash.png", "--size", "320x180", "--scene", "Splash", "--replay",
          "tour.txt", "--step", "0.02", "--log"},
         shot},
        {{"--bench-frames", "500", "--scene", "Selection"}, bench},
        // A value may follow its option after an equals sign, as well as in the next word.
        {{"--screenshot=docs/splash.png", "--at=2.5", "--size=320x180", "--scene=Splash", "--replay", "tour.txt",
          "--step=0.02", "--log"},
         shot},
        {{"--screenshot", "toast.png", "--offline", "--platform", "android", "--placement-video", "none"}, androidShot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const DesktopCommand command = desktop::parseDesktopCommandLine(c.args, kDefaultContent);
        // A refused command stops the test here with the parser's message, before its options are
        // compared.
        ASSERT_EQ(command.kind, DesktopCommand::Kind::Desktop) << command.error;
        // The whole struct is compared, so an option that also disturbs a field it should leave
        // alone fails too.
        EXPECT_TRUE(command.options == c.expected);
    }
}

// The table fixes an order of precedence: help beats version, and both beat an unknown argument.
// --headless hands the run on even when --screenshot is there as well, so that pair is no error
// here.
TEST(DesktopOptionsTest, HandsHeadlessRunsOnAndLetsHelpWin) {
    const struct {
        std::vector<std::string> args;
        DesktopCommand::Kind kind;
    } cases[] = {
        {{"--headless", "--log"}, DesktopCommand::Kind::Headless},
        {{"--screenshot", "x.png", "--headless"}, DesktopCommand::Kind::Headless},
        {{"--headless", "--help"}, DesktopCommand::Kind::Help},
        {{"--bogus", "-h"}, DesktopCommand::Kind::Help},
        {{"--version"}, DesktopCommand::Kind::Version},
        {{"--bogus", "-V"}, DesktopCommand::Kind::Version},
        {{"--version", "--help"}, DesktopCommand::Kind::Help},
        // The headless runner says what is wrong with it.
        {{"--headless=yes"}, DesktopCommand::Kind::Headless},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Only the kind is compared, as these commands carry no desktop options to check.
        EXPECT_EQ(desktop::parseDesktopCommandLine(c.args, kDefaultContent).kind, c.kind);
    }
}

// Covers unknown and repeated options, missing or malformed values, ranges, and options that need
// or exclude one another. After --screenshot the word --at is not taken as its value, yet after
// --at the word -1 is, and is then refused by range. Both spellings count as the same option:
// --record=a.txt followed by --record b.txt is given twice.
TEST(DesktopOptionsTest, RejectsBadArgumentsAndSaysWhy) {
    const struct {
        std::vector<std::string> args;
        // The bare message, without the program name in front or the hint about --help behind that
        // the command line run prints around it.
        const char* error;
    } cases[] = {
        {{"frobnicate"}, "unknown argument \"frobnicate\""},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given twice"},
        {{"--record"}, "--record needs a value"},
        {{"--screenshot", "--at", "1"}, "--screenshot needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"x\""},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT, each from 1 to 8192, not \"1280\""},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT, each from 1 to 8192, not \"0x720\""},
        {{"--size", "9000x720"}, "--size needs WIDTHxHEIGHT, each from 1 to 8192, not \"9000x720\""},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at needs a number of seconds from 0 to 86400, not \"-1\""},
        {{"--screenshot", "a.png", "--at", "1e308"}, "--at needs a number of seconds from 0 to 86400, not \"1e308\""},
        {{"--bench-frames", "0"}, "--bench-frames needs a whole number from 1 to 1000000, not \"0\""},
        {{"--screenshot", "a.png", "--bench-frames", "5"}, "--screenshot and --bench-frames do not go together"},
        {{"--at", "2"}, "--at needs --screenshot"},
        {{"--until", "2"}, "--until needs --headless"},
        {{"--dump"}, "--dump needs --headless"},
        {{"--step", "0.1"}, "--step needs --headless, --screenshot or --bench-frames"},
        {{"--screenshot", "a.png", "--record", "r.txt"}, "--record does not go with --screenshot"},
        {{"--bench-frames", "5", "--replay", "r.txt"}, "--replay does not go with --bench-frames"},
        {{"--bench-frames", "5", "--offline"}, "--offline does not go with --bench-frames"},
        {{"--bench-frames", "5", "--video-events", "worker"}, "--video-events does not go with --bench-frames"},
        {{"--platform", "phone"}, "--platform needs android, desktop, browser or headless, not \"phone\""},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--size="}, "--size needs a value"},
        {{"--record=a.txt", "--record", "b.txt"}, "--record is given twice"},
        {{"--size=1280"}, "--size needs WIDTHxHEIGHT, each from 1 to 8192, not \"1280\""},
        {{"--screenshot=a.png", "--fullscreen"}, "--fullscreen does not go with --screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const DesktopCommand command = desktop::parseDesktopCommandLine(c.args, kDefaultContent);
        // This does not stop the test, so when the kind is wrong the message comparison still
        // reports what the parser said.
        EXPECT_EQ(command.kind, DesktopCommand::Kind::Error);
        EXPECT_EQ(command.error, c.error);
    }
}

}  // namespace
