/*
 * Checks the command-line parser by itself: words go in, a CommandLine comes out with a mode and
 * either options or an error, and no game is started. Expected options begin as defaults() with a
 * few fields changed and are compared as a whole, so an option that disturbs a field it does not
 * own fails too. When a line could be read in several ways, help comes first, then the version,
 * then errors, and only a line free of all three is a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/HeadlessOptions.h"

namespace {

using headless::CommandLine;
using headless::HeadlessOptions;

// Only compared as a value, so the folder need not exist.
const std::filesystem::path kDefaultContent = "/games/bistro/content";

// What a bare --headless must give: the content folder comes from the caller, and the other fields
// keep the values the struct starts with.
HeadlessOptions defaults() {
    HeadlessOptions o;
    o.contentDir = kDefaultContent;
    return o;
}

TEST(HeadlessOptionsTest, ReadsEachOption) {
    HeadlessOptions everything = defaults();
    everything.scene = "Food1";
    everything.seed = 42;
    everything.step = 0.02;
    everything.until = 3.5;
    everything.replay = "bug report.txt";
    everything.prefs = "prefs.txt";
    everything.log = true;
    everything.dump = true;
    // Replaces the default folder that is handed to the parser as its second argument.
    everything.contentDir = "elsewhere";
    HeadlessOptions largestSeed = defaults();
    // 2^64 - 1, the top of the range. It has to come through exactly, which a detour through a
    // signed number or a double would not manage; one more is refused in
    // RejectsBadArgumentsAndSaysWhy.
    largestSeed.seed = 18446744073709551615u;
    HeadlessOptions untilZero = defaults();
    // Zero is the low end of the allowed range and counts as a value that was given.
    untilZero.until = 0;
    HeadlessOptions logged = defaults();
    logged.log = true;
    HeadlessOptions equalsInValue = defaults();
    // The first equals sign ends the option's name and later ones belong to the value:
    // "--replay=a=b.txt" splits into "--replay" and "a=b.txt".
    equalsInValue.replay = "a=b.txt";

    const struct {
        std::vector<std::string> args;
        HeadlessOptions expected;
    } cases[] = {
        {{"--headless"}, defaults()},
        {{"--headless", "--scene", "Food1", "--seed", "42", "--step", "0.02", "--until", "3.5", "--replay",
          "bug report.txt", "--prefs", "prefs.txt", "--log", "--dump", "--content", "elsewhere"},
         everything},
        {{"--log", "--headless"}, logged},  // any order
        // A value may follow its option after an equals sign, as well as in the next word.
        {{"--headless", "--scene=Food1", "--seed=42", "--step=0.02", "--until", "3.5", "--replay=bug report.txt",
          "--prefs", "prefs.txt", "--log", "--dump", "--content=elsewhere"},
         everything},
        {{"--headless", "--replay=a=b.txt"}, equalsInValue},
        {{"--headless", "--seed", "18446744073709551615"}, largestSeed},
        {{"--headless", "--until", "0"}, untilZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = headless::parseCommandLine(c.args, kDefaultContent);
        // Options mean nothing unless the mode is Run. A failed ASSERT leaves the whole test, so
        // the rows after it are not tried.
        ASSERT_EQ(command.mode, CommandLine::Mode::Run) << command.error;
        // A mismatch reports no more than false; the trace above is what names the row.
        EXPECT_TRUE(command.options == c.expected);
    }
}

TEST(HeadlessOptionsTest, ReadsWhatTheGameIsToldOfTheSystem) {
    HeadlessOptions android = defaults();
    android.offline = true;
    android.platform = engine::PlatformKind::Android;
    HeadlessOptions videos = defaults();
    videos.videos.unit.fill = engine::VideoFill::None;
    videos.videos.placement.fill = engine::VideoFill::Fails;
    // What follows "fail:" is kept whole, with its second colon, comma and spaces: "fail:Decoder:
    // broken, twice" gives "Decoder: broken, twice".
    videos.videos.placement.failMessage = "Decoder: broken, twice";
    // One --video-events sets the thread for both kinds of video. In the row below it stands
    // between --unit-video and --placement-video, so the first must keep its fill when the thread
    // is set, and the second must set fill and message without resetting the thread.
    videos.videos.unit.events = videos.videos.placement.events = engine::EventThread::Worker;
    HeadlessOptions desktop = defaults();
    desktop.platform = engine::PlatformKind::Desktop;
    HeadlessOptions brazil = defaults();
    // Kept as typed: the hyphen is accepted although the list in the error text spells it pt_BR,
    // and the parser does not rewrite it.
    brazil.lang = "pt-BR";

    const struct {
        std::vector<std::string> args;
        HeadlessOptions expected;
    } cases[] = {
        {{"--headless", "--offline", "--platform", "android"}, android},
        // The thread stays whichever comes first.
        {{"--headless", "--unit-video", "none", "--video-events", "worker", "--placement-video",
          "fail:Decoder: broken, twice"},
         videos},
        {{"--headless", "--platform", "desktop"}, desktop},
        // A tag finds its catalogue as the system's would.
        {{"--headless", "--lang", "pt-BR"}, brazil},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = headless::parseCommandLine(c.args, kDefaultContent);
        ASSERT_EQ(command.mode, CommandLine::Mode::Run) << command.error;
        EXPECT_TRUE(command.options == c.expected);
    }
}

// Two of these lines also hold a mistake before the help option, a bad seed and an unknown word,
// so the parser can't settle on the first error it meets.
TEST(HeadlessOptionsTest, HelpWinsOverEverythingElse) {
    // The first element spells out its type because the list's type is deduced from it; the bare
    // braces after it are then converted to match.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--headless", "--seed", "x", "--help"}, {"--bogus", "-h"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(headless::parseCommandLine(args, kDefaultContent).mode, CommandLine::Mode::Help);
    }
}

// Rank decides, not position: --help wins although it comes after --version, and -V wins over the
// bad seed before it.
TEST(HeadlessOptionsTest, VersionWinsOverAllButHelp) {
    const struct {
        std::vector<std::string> args;
        CommandLine::Mode mode;
    } cases[] = {
        {{"--version"}, CommandLine::Mode::Version},
        {{"-V"}, CommandLine::Mode::Version},
        {{"--headless", "--seed", "x", "-V"}, CommandLine::Mode::Version},
        {{"--version", "--help"}, CommandLine::Mode::Help},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(headless::parseCommandLine(c.args, kDefaultContent).mode, c.mode);
    }
}

// Each row pins the exact wording, so a changed range or a new language in the list has to be
// changed here too. A word like --log is not taken as the value of --replay, yet -1 is taken as
// the value of --seed and then refused by range. Names and values are matched by case, as --Log
// and Android show. An option counts as given twice even when its two spellings differ, as in
// --seed=1 and --seed 2. The nan row matters because nan compares false with every number, so a
// check for being outside the range would let it through.
TEST(HeadlessOptionsTest, RejectsBadArgumentsAndSaysWhy) {
    const struct {
        std::vector<std::string> args;
        // The bare reason. The program's name and the pointer to --help are added later: "--seed
        // needs a value" reaches the user as "tinybistro: --seed needs a value (see tinybistro
        // --help)".
        const char* error;
    } cases[] = {
        // Without --headless the desktop backend reads the command line.
        {{}, "these options need --headless"},
        {{"--log"}, "these options need --headless"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "frobnicate"}, "unknown argument \"frobnicate\""},
        {{"--headless", "--Log"}, "unknown argument \"--Log\""},
        {{"--headless", "--scene"}, "--scene needs a value"},
        {{"--headless", "--scene", ""}, "--scene needs a value"},
        {{"--headless", "--replay", "--log"}, "--replay needs a value"},
        {{"--headless", "--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--headless", "--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {{"--headless", "--seed", "1.5"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"1.5\""},
        {{"--headless", "--step", "0"}, "--step needs a number of seconds from 0.001 to 1, not \"0\""},
        {{"--headless", "--step", "-0.1"}, "--step needs a number of seconds from 0.001 to 1, not \"-0.1\""},
        {{"--headless", "--step", "nan"}, "--step needs a number of seconds from 0.001 to 1, not \"nan\""},
        {{"--headless", "--step", "1/60"}, "--step needs a number of seconds from 0.001 to 1, not \"1/60\""},
        {{"--headless", "--until", "-1"}, "--until needs a number of seconds from 0 to 86400, not \"-1\""},
        {{"--headless", "--until", "inf"}, "--until needs a number of seconds from 0 to 86400, not \"inf\""},
        // A step or a run this long would run for ever.
        {{"--headless", "--step", "1e9"}, "--step needs a number of seconds from 0.001 to 1, not \"1e9\""},
        {{"--headless", "--step", "1e-300"}, "--step needs a number of seconds from 0.001 to 1, not \"1e-300\""},
        {{"--headless", "--step", "0.0009"}, "--step needs a number of seconds from 0.001 to 1, not \"0.0009\""},
        {{"--headless", "--until", "1e308"}, "--until needs a number of seconds from 0 to 86400, not \"1e308\""},
        {{"--headless", "--platform", "Android"},
         "--platform needs android, desktop, browser or headless, not \"Android\""},
        {{"--headless", "--unit-video", "some"}, "--unit-video needs video, none or fail:MESSAGE, not \"some\""},
        {{"--headless", "--placement-video", "fail:"},
         "--placement-video needs video, none or fail:MESSAGE, not \"fail:\""},
        {{"--headless", "--video-events", "ui"}, "--video-events needs main or worker, not \"ui\""},
        {{"--headless", "--lang", "../de"},
         "--lang needs one of en, de, fr, es, pt_BR, it, nl, pl, tr, ru, ar, ja, not \"../de\""},
        {{"--headless", "--lang", "C"},
         "--lang needs one of en, de, fr, es, pt_BR, it, nl, pl, tr, ru, ar, ja, not \"C\""},
        {{"--headless", "--offline", "--offline"}, "--offline is given twice"},
        {{"--headless", "--log=yes"}, "--log takes no value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--headless", "--scene="}, "--scene needs a value"},
        {{"--headless", "--seed=1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "--seed=x"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"x\""},
        {{"--headless", "--bogus=1"}, "unknown argument \"--bogus=1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = headless::parseCommandLine(c.args, kDefaultContent);
        // Not an ASSERT, so a wrong mode still lets the message be compared and the remaining rows
        // run.
        EXPECT_EQ(command.mode, CommandLine::Mode::Error);
        EXPECT_EQ(command.error, c.error);
    }
}

}  // namespace
