/*
 * Checks what the runner does with input that is too large, of the wrong kind, or not its own:
 * replay times, replay files, odd bytes in names, preference files and sound recipes. Some tests
 * call the parser or loader directly, and others go through the whole command line with run(). The
 * messages are compared nearly word for word, because they are what the user gets to see. Most
 * tests put their files in a TempDir of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run/CommandLineRun.h"
#include "run/ReplayScript.h"
#include "run/RunLimits.h"
#include "platform/audio/RecipeLengths.h"
#include "platform/services/FilePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using engine::testkit::TempDir;
using engine::testkit::writeTextFile;

// Must stay above kGame, which uses it: globals in one file are initialised from top to bottom.
const fs::path kContent = fs::path(TB_TEST_DATA_DIR) / "replay-content";
const headless::GameSetup kGame{{"Lobby"}, kContent};

// The code starts at -1, so a result that was never filled in can't pass for the success code 0.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the command line inside the test process with string streams in place of the real output.
// The arguments start with the first option; there is no program name in front.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome r;
    r.code = headless::runCommandLine(args, kGame, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Each of these once made the runner spin for ever on a sum it could never reach.
TEST(RunLimitsTest, ReplayTimesAndDurationsBeyondOneDayAreRefused) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"1e308 tap Door\n", "r:1: time 1e308 is past the longest run, 86400 s"},
        {"86400.5 back\n", "r:1: time 86400.5 is past the longest run, 86400 s"},
        {"1 drag Door to Exit over 1e308\n", "r:1: drag duration must be more than 0 and at most 86400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(headless::parseReplayScript(c.script, "r").error, c.error);
    }
    // 86400 itself is allowed. The complaint is about the order of the second line, which shows
    // that the first one got past the limit.
    EXPECT_TRUE(headless::parseReplayScript("86400 back\n1e-3\tdump\n", "r").error.find("comes before") !=
                std::string::npos);
    // The start and the duration are each held to one day, but not their sum: this script ends at
    // 172800 and is still accepted.
    EXPECT_TRUE(headless::parseReplayScript("86400 drag Door to Exit over 86400\n", "r").ok());
}

TEST(RunLimitsTest, OnlyARegularFileOfBoundedSizeIsReadAsAReplay) {
    TempDir dir;
    // A pipe without a writer blocks a plain open for reading, so its kind has to be found out
    // before it is opened that way.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // One byte over the limit. It is a single long comment, which would parse without error, so
    // only the size can cause the refusal.
    writeTextFile(dir / "huge.txt", std::string(headless::kMaxReplayBytes + 1, '#'));
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir / "pipe", "a pipe, not a regular file"},  // once blocked for ever
        {"/dev/zero", "a device, not a regular file"},  // once ate memory without end
        {dir.path(), "a folder, not a regular file"},
        {dir / "huge.txt", "larger than 4194304 bytes"},
        {dir / "loop.txt", "a symlink loop"},
        {dir / "to-pipe.txt", "a pipe, not a regular file"},
    };
    // The table holds only paths, so the links can be made after it. This one points to its own
    // name in the same folder and never resolves.
    fs::create_symlink("loop.txt", dir / "loop.txt");
    // The link is followed first: the message gives the kind of its target but the path of the
    // link.
    fs::create_symlink(dir / "pipe", dir / "to-pipe.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(headless::loadReplayScript(c.path).error,
                  c.path.string() + ": cannot read the replay file: " + c.reason);
    }
}

// A bug report's script is often a link into a folder of them; it was refused.
TEST(RunLimitsTest, AReplayGivenThroughASymlinkToAScriptIsPlayed) {
    TempDir dir;
    writeTextFile(dir / "script.txt", "0.5 dump\n");
    fs::create_symlink(dir / "script.txt", dir / "link.txt");
    // Two links in a row, so following just one step would not be enough.
    fs::create_symlink(dir / "link.txt", dir / "link-to-link.txt");
    for (const char* name : {"link.txt", "link-to-link.txt"}) {
        SCOPED_TRACE(name);
        const headless::ReplayParse parsed = headless::loadReplayScript(dir / name);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.script.actions.size(), 1u);
    }
}

// A script is outside input: its bytes must not reach the log raw.
TEST(RunLimitsTest, RawBytesOfATargetNameAreEscapedInTheLogAndInErrors) {
    TempDir dir;
    // The s suffix keeps the zero byte inside the string; as a plain literal the text would end
    // there. The bytes 00, 1b and ff must come out as \x00, \x1b and \xff in readable characters.
    writeTextFile(dir / "odd.txt", "0.5 tap \"No\0b\x1b[2Jody\xff\"\n"s);
    const Outcome played = run({"--headless", "--content", kContent.string(), "--replay", (dir / "odd.txt").string(),
                                "--log", "--until", "1"});
    // A target that isn't found skips its action and is no failure of the run, so the exit code
    // stays 0.
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find("[0.500] replay: line 1: no target \"No\\x00b\\x1b[2Jody\\xff\", tap skipped\n"),
              std::string::npos)
        << played.out;

    // Here the zero byte is in the time, so the script is refused before anything plays and the
    // escaped text goes to the error stream.
    writeTextFile(dir / "bad.txt", "x\0y tap Door\n"s);
    const Outcome refused = run({"--headless", "--content", kContent.string(), "--replay", (dir / "bad.txt").string()});
    EXPECT_EQ(refused.code, headless::kExitBadArguments);
    EXPECT_EQ(refused.err, "tinybistro: " + (dir / "bad.txt").string() +
                               ":1: bad time \"x\\x00y\" (a line is \"SECONDS ACTION\")\n");
}

// Without --log the child's lost coins must still be told.
TEST(RunLimitsTest, ARefusedPreferenceFileIsToldOnTheErrorStreamWithoutTheLog) {
    TempDir dir;
    fs::create_directory(dir / "prefs.txt");
    // Ending at 0 keeps the run as short as it can be; the preferences are opened all the same.
    const Outcome r =
        run({"--headless", "--content", kContent.string(), "--prefs", (dir / "prefs.txt").string(), "--until", "0"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tinybistro: prefs: " + (dir / "prefs.txt").string() +
                         " is a folder, not a preference file; it is left as it is and preferences are kept in memory "
                         "only\n");
    EXPECT_TRUE(fs::is_directory(dir / "prefs.txt"));

    // A window shows a notice for the same lines.
    std::vector<std::string> told;
    // Calls runHeadless directly, because the callback is passed in the stage and not as an
    // argument on the command line.
    headless::RunStage stage;
    stage.prefsProblem = [&told](const std::string& line) { told.push_back(line); };
    headless::HeadlessOptions options;
    options.contentDir = kContent;
    options.prefs = dir / "prefs.txt";
    options.until = 0;
    std::ostringstream out, err;
    EXPECT_EQ(headless::runHeadless(options, kGame, out, err, stage), 0);
    ASSERT_EQ(told.size(), 1u);
    // The callback gets the bare line; the program's name and the newline belong to the error
    // stream alone.
    EXPECT_EQ("tinybistro: " + told[0] + "\n", err.str());
}

// `--prefs notes.txt` once renamed the user's notes aside; a second run on a
// file another holds once wrote over it.
TEST(RunLimitsTest, APreferenceFileThatIsNotOursOrHeldElsewhereIsNeverWritten) {
    TempDir dir;
    writeTextFile(dir / "notes.txt", "buy milk\n");
    const Outcome notes =
        run({"--headless", "--content", kContent.string(), "--prefs", (dir / "notes.txt").string(), "--until", "0"});
    EXPECT_EQ(notes.code, 0);
    EXPECT_EQ(notes.err, "tinybistro: prefs: " + (dir / "notes.txt").string() +
                             " is not a preference file of this game (its first line is not \"tinybistro-prefs 1\"); "
                             "it is left as it is and preferences are kept in memory only\n");
    EXPECT_EQ(engine::testkit::readTextFile(dir / "notes.txt"), "buy milk\n");

    const std::string saved = "tinybistro-prefs 1\nTotalScore=100\nend 1\n";
    writeTextFile(dir / "prefs.txt", saved);
    // Holds the file for the rest of the test, so it must be made before the second run. Any
    // problem it reports fails the test, which shows that the first holder opened the file without
    // trouble.
    const engine::FilePrefStore first(dir / "prefs.txt", [](const std::string& line) { ADD_FAILURE() << line; });
    const Outcome second =
        run({"--headless", "--content", kContent.string(), "--prefs", (dir / "prefs.txt").string(), "--until", "0"});
    EXPECT_EQ(second.code, 0);
    EXPECT_TRUE(second.err.starts_with("tinybistro: " + std::string(engine::FilePrefStore::kOpenElsewhere)))
        << second.err;
    // The file must match to the byte, even after the second run has ended.
    EXPECT_EQ(engine::testkit::readTextFile(dir / "prefs.txt"), saved);
}

// Three lookups give two lines: the second one for "missing" returns the default length again
// without another word. The broken recipe is valid JSON whose "parts" is a number, so its message
// points at /parts.
TEST(RunLimitsTest, TheHeadlessSoundSaysOnceWhenARecipeIsMissingOrBroken) {
    TempDir dir;
    fs::create_directory(dir / "sounds");
    writeTextFile(dir / "sounds" / "broken.json", "{\"parts\": 3}");
    engine::testkit::LogCapture log;
    engine::RecipeLengths lengths(dir / "sounds");
    EXPECT_EQ(lengths("missing"), engine::RecipeLengths::kDefaultSeconds);
    EXPECT_EQ(lengths("missing"), engine::RecipeLengths::kDefaultSeconds);
    EXPECT_EQ(lengths("broken"), engine::RecipeLengths::kDefaultSeconds);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Sound \"missing\" can't be played: sounds/missing.json: can't be read");
    // Only the beginning is compared, up to the place in the file; the explanation after it may
    // change.
    EXPECT_EQ(log.lines()[1].rfind("Sound \"broken\" can't be played: sounds/broken.json: /parts: ", 0), 0u)
        << log.lines()[1];
}

}  // namespace
