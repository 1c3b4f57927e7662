/*
 * Plays the game from its command line and holds the exit code, standard output and standard error
 * to expected texts. Arguments go either through runInProcess, which calls
 * headless::runCommandLine with string streams, or through runGameBinary, which starts the built
 * program; both give the same Outcome, so the two ways can be set against each other. Runs inside
 * the process share its environment and its reading language, so the language tests clear the
 * variables they set and switch back to English before they return.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "platform/text/Translate.h"
#include "run/CommandLineRun.h"
#include "run/HeadlessOptions.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testkit::TempDir;

// Holds a scenes folder, tour.txt and broken.txt, but no locale/ja.po: a language test further
// down counts on that catalogue being absent.
const fs::path kContent = fs::path(TB_TEST_DATA_DIR) / "replay-content";
// Lobby is the whole build list here, which is why a run for Kitchen is refused and the hint names
// Lobby alone.
const headless::GameSetup kGame{{"Lobby"}, kContent};

using Outcome = engine::testkit::BinaryOutcome;
using engine::testkit::runGameBinary;

// Starts no process: what a run leaves in process-wide state is still there when this returns, and
// that is how runInLanguage can read the language afterwards.
Outcome runInProcess(const std::vector<std::string>& args, const headless::GameSetup& game = kGame) {
    std::ostringstream out, err;
    Outcome run;
    run.code = headless::runCommandLine(args, game, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Built from kContent at start-up, so it has to stay below it: objects like these are initialised
// from top to bottom within one source file. There is no --until, so the end of the replay decides
// when the run ends.
const std::vector<std::string> kTour = {"--headless", "--content", kContent.string(),
                                        "--scene",    "Lobby",     "--seed",
                                        "7",          "--replay",  (kContent / "tour.txt").string(),
                                        "--log",      "--dump"};

// The log and the final dump share one stream, so this pins their order as well as their words.
// The dump at 3.500 is asked for by the script and goes through the log, with the time before each
// line; the one at 5.500 comes from --dump and has no such prefix. A tap's point need not be the
// object's position: Door stands at x -4.00 and is tapped at -3.50. A target that isn't found
// costs one log line, and the run still ends with kExitDone.
TEST(CommandLineRunTest, PlaysAReplayAndPrintsTheLogThenTheDump) {
    const Outcome run = runInProcess(kTour);
    EXPECT_EQ(run.code, headless::kExitDone);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "[0.500] replay: tap Door at (-3.50, -1.00)\n"
        "[1.000] replay: press Hall/Table 1/Plate at (1.00, 1.00)\n"
        "[1.200] replay: release\n"
        "[1.500] replay: drag Door at (-3.50, -1.00) to 3,-2 at (3.00, -2.00) over 0.25 s\n"
        "[2.000] replay: tap Hall/1 at (5.00, 1.00)\n"
        "[2.500] replay: line 7: no target \"Nobody\", tap skipped\n"
        "[3.000] replay: back\n"
        "[3.500] replay: dump\n"
        "[3.500] dump: == dump at 3.500 s: 7 objects ==\n"
        "[3.500] dump: Main Camera active=1 pos=(0.00, 0.00, -10.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- "
        "order=- pic=-\n"
        "[3.500] dump: Door active=1 pos=(-4.00, -1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=0.50 order=2 "
        "pic=-\n"
        "[3.500] dump: Hall active=1 pos=(2.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
        "[3.500] dump: Hall/Table 1 active=1 pos=(3.00, 1.00, 0.00) scale=(2.00, 2.00, 1.00) rotz=90.00 alpha=- "
        "order=- pic=-\n"
        "[3.500] dump: Hall/Table 1/Plate active=1 pos=(1.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=90.00 alpha=- "
        "order=- pic=-\n"
        "[3.500] dump: Hall/Table 2 active=0 pos=(5.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- "
        "pic=-\n"
        "[3.500] dump: Exit active=1 pos=(7.00, -4.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
        // Two seconds after the last input.
        "== dump at 5.500 s: 7 objects ==\n"
        "Main Camera active=1 pos=(0.00, 0.00, -10.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
        "Door active=1 pos=(-4.00, -1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=0.50 order=2 pic=-\n"
        "Hall active=1 pos=(2.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
        "Hall/Table 1 active=1 pos=(3.00, 1.00, 0.00) scale=(2.00, 2.00, 1.00) rotz=90.00 alpha=- order=- pic=-\n"
        "Hall/Table 1/Plate active=1 pos=(1.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=90.00 alpha=- order=- pic=-\n"
        "Hall/Table 2 active=0 pos=(5.00, 1.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n"
        "Exit active=1 pos=(7.00, -4.00, 0.00) scale=(1.00, 1.00, 1.00) rotz=0.00 alpha=- order=- pic=-\n");
}

// Code 2 goes with arguments or a replay script that can't be used, code 1 with content or a scene
// that isn't there. Standard output stays empty except for Kitchen, where --log is on and the
// failure is logged at 0.000 as well. The last row shows that a scene is looked up by its name in
// the build list: a path that ends in Lobby is refused like an unknown name.
TEST(CommandLineRunTest, SaysWhyItDidNotRun) {
    // Nothing is written here, so one folder serves both as the place of the missing replay and as
    // the content without scenes.
    TempDir empty;
    const std::string content = kContent.string();
    const std::string broken = (kContent / "broken.txt").string();
    const std::string missing = (empty / "missing.txt").string();
    const struct {
        std::vector<std::string> args;
        int code;
        std::string out, err;
    } cases[] = {
        {{"--headless", "--seed"}, 2, "", "tinybistro: --seed needs a value (see tinybistro --help)\n"},
        // A broken script stops the run before it starts.
        {{"--headless", "--content", content, "--replay", broken, "--log"},
         2,
         "",
         "tinybistro: " + broken + ":3: missing action after the time\n"},
        {{"--headless", "--content", content, "--replay", missing},
         2,
         "",
         "tinybistro: " + missing + ": cannot read the replay file: No such file or directory\n"},
        {{"--headless", "--content", empty.path().string()},
         1,
         "",
         "tinybistro: no scenes folder at " + (empty / "scenes").string() + "\n"},
        {{"--headless", "--content", content, "--scene", "Kitchen", "--log"},
         1,
         "[0.000] Scene \"Kitchen\" couldn't be loaded: it is not in the build list\n",
         "tinybistro: Scene \"Kitchen\" couldn't be loaded: it is not in the build list\n"
         "tinybistro: the scenes there are: Lobby\n"},
        {{"--headless", "--content", content, "--scene", "../replay-content/scenes/Lobby"},
         1,
         "",
         "tinybistro: Scene \"../replay-content/scenes/Lobby\" couldn't be loaded: it is not in the build list\n"
         "tinybistro: the scenes there are: Lobby\n"},
    };
    for (const auto& c : cases) {
        // The rows have no names of their own, so a failure is told apart by its arguments.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome run = runInProcess(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// Lobby, Hall, Food 1 is not alphabetical, so a sorted list would fail: the names come out in the
// order the setup gives them.
TEST(CommandLineRunTest, ListsTheScenesOfTheBuildOrder) {
    const Outcome listed = runInProcess({"--headless", "--list-scenes"}, {{"Lobby", "Hall", "Food 1"}, kContent});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, "Lobby\nHall\nFood 1\n");
    EXPECT_EQ(listed.err, "");
}

// Help needs no --headless beside it, and goes to standard output with code 0, unlike a refusal.
TEST(CommandLineRunTest, PrintsTheHelp) {
    const Outcome help = runInProcess({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, headless::usageText());
    EXPECT_EQ(help.err, "");
}

// The version is the package's: debian/changelog's first line names it.
TEST(CommandLineRunTest, TheGameBinarySaysItsNameAndThePackagesVersion) {
    std::ifstream changelog(fs::path(TB_SOURCE_DIR) / "debian" / "changelog");
    std::string first;
    ASSERT_TRUE(std::getline(changelog, first));
    // For a line that starts "tinybistro (X.Y)", open is 11 and close is 15, so 15 - 11 - 1 = 3
    // characters are taken from 12 on: "X.Y".
    const auto open = first.find('('), close = first.find(')');
    // The prefix check also proves that open was found; without both brackets the substr below
    // would work with npos.
    ASSERT_TRUE(first.starts_with("tinybistro (") && close != std::string::npos) << first;
    const std::string expected = "tinybistro " + first.substr(open + 1, close - open - 1) + "\n";
    for (const char* option : {"--version", "-V"}) {
        const Outcome asked = runGameBinary({option});
        EXPECT_EQ(asked.code, 0);
        EXPECT_EQ(asked.out, expected);
        EXPECT_EQ(asked.err, "");
    }
    EXPECT_EQ(runInProcess({"--headless", "--version"}).out, expected);
}

// With nothing else to do the game plays one whole order by itself from the
// start: the tea of the first table, its coins and the wiped table.
TEST(CommandLineRunTest, WithNothingToDoTheGamePlaysOneWholeOrder) {
    const Outcome played = runGameBinary({"--headless"});
    EXPECT_EQ(played.code, 0);
    // The fragments start at the bracket that closes the time stamp, and each is searched for by
    // itself, so neither the times nor the sequence of these steps is pinned.
    for (const char* line : {"] replay: tap MainMenu/Play at ", "] replay: tap BellParent at ", "] MainScore::10\n",
                             "] TrayClicked\n", "] Next Char bubble Active\n"})
        EXPECT_NE(played.out.find(line), std::string::npos) << line;
    // The summary is compared whole, so a change to the scenes the order passes through or to the
    // 30 coins it brings has to be made here too. The closing hint is taken from kHowToPlay, which
    // leaves its wording free.
    EXPECT_EQ(played.err,
              "tinybistro: that was one whole order, played by itself from the start through the scenes "
              "Splash > MainMenu > Selection > Food1 > Selection; the coins went from 0 to 30\n"
              "tinybistro: " +
                  std::string(headless::kHowToPlay));

    // Asked for anything else, it does that instead.
    const Outcome splash = runGameBinary({"--headless", "--until", "3"});
    EXPECT_EQ(splash.code, 0);
    // Without --log this run prints nothing, while the self-played order above shows its log
    // without being asked.
    EXPECT_EQ(splash.out, "");
    EXPECT_EQ(splash.err, "");
}

// A short play that earns nothing is told as it went, not as an order.
TEST(CommandLineRunTest, AShortPlayThatEarnsNothingIsNotCalledAnOrder) {
    TempDir content;
    fs::copy(kContent / "scenes", content / "scenes", fs::copy_options::recursive);
    // An ofstream makes no folders, so this has to exist before the script is written into it.
    fs::create_directory(content / "replays");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it.
    std::ofstream(content / headless::kFirstOrderReplay) << "0.5 tap Door\n";
    // No --replay is given, yet the script just written is played. Its single tap brings no coins,
    // and the summary leaves out the words about one whole order.
    const Outcome played = runInProcess({"--headless"}, {{"Lobby"}, content.path(), "", "coins"});
    EXPECT_EQ(played.code, 0);
    EXPECT_TRUE(played.out.starts_with("[0.500] replay: tap Door at ")) << played.out;
    EXPECT_EQ(played.err,
              "tinybistro: the game played by itself from the start through the scenes Lobby; the coins went from 0 "
              "to 0\ntinybistro: " +
                  std::string(headless::kHowToPlay));
}

// The real game binary, twice: the same script gives the same output, and the
// same output as the run inside this process.
TEST(CommandLineRunTest, TheGameBinaryReplaysTheSameWayEachTime) {
    const Outcome first = runGameBinary(kTour);
    const Outcome second = runGameBinary(kTour);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.err, "");
    // Equal outputs would prove little if both were empty or cut short, so a few lines of the tour
    // are looked for before the runs are compared.
    EXPECT_NE(first.out.find("[1.500] replay: drag Door at (-3.50, -1.00) to 3,-2 at (3.00, -2.00) over 0.25 s\n"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("[2.500] replay: line 7: no target \"Nobody\", tap skipped\n"), std::string::npos);
    EXPECT_NE(first.out.find("== dump at 5.500 s: 7 objects ==\n"), std::string::npos);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.out, first.out);
    // The text from inside the process is the one spelled out in full by the first test, so this
    // holds the binary to it as well.
    EXPECT_EQ(first.out, runInProcess(kTour).out);

    const Outcome broken =
        runGameBinary({"--headless", "--content", kContent.string(), "--replay", (kContent / "broken.txt").string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("broken.txt:3: missing action after the time"), std::string::npos) << broken.err;
}

}  // namespace

namespace {

// The language a run ends in, and what it said; English again afterwards.
struct LanguageRun {
    Outcome run;
    // Taken after the run but before English is put back.
    std::string code;
};
// The arguments come by value, so the common ones can be added behind the caller's. The scene is
// both the one to start and the whole build list, and --until 0.1 keeps the run short.
LanguageRun runInLanguage(std::vector<std::string> args, const fs::path& content, const std::string& scene) {
    args.insert(args.end(), {"--headless", "--content", content.string(), "--scene", scene, "--until", "0.1"});
    LanguageRun result;
    result.run = runInProcess(args, {{scene}, content});
    result.code = std::string(engine::readingLanguage().code);
    std::string ignored;
    // The language belongs to the process, not to the run: without this, German would still be in
    // force for tests that compare English texts.
    engine::useLanguage(engine::english(), {}, ignored);
    return result;
}

TEST(CommandLineRunTest, TheRunShowsItsTextsInTheLanguageAskedForAndSaysWhenItsCatalogueIsMissing) {
    const LanguageRun german = runInLanguage({"--lang", "de"}, TB_CONTENT_DIR, "Splash");
    EXPECT_EQ(german.code, "de");
    EXPECT_EQ(german.run.err, "");
    // Headless, without --lang, a run does not follow the system: the same everywhere.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // LC_ALL outranks the other locale variables, so French would show up here if a headless run
    // looked at the environment.
    const LanguageRun plain = runInLanguage({}, TB_CONTENT_DIR, "Splash");
    unsetenv("LC_ALL");
    EXPECT_EQ(plain.code, "en");
    // A content folder without catalogues still plays, in English words.
    const LanguageRun missing = runInLanguage({"--lang", "ja"}, kContent, "Lobby");
    EXPECT_EQ(missing.run.code, headless::kExitDone);
    EXPECT_EQ(missing.run.err,
              "tinybistro: no catalogue " + (kContent / "locale" / "ja.po").string() + "; its texts show in English\n");
}

// Calls startLanguage directly with followSystemLanguage set, so no window is needed to test the
// choice.
TEST(CommandLineRunTest, AWindowsRunFollowsTheSystemsLanguageUnlessTheGrownUpsChoseOne) {
    TempDir dir;
    const auto languageOf = [&](const char* lang, const char* saved) {
        headless::HeadlessOptions options;
        options.contentDir = TB_CONTENT_DIR;
        options.followSystemLanguage = true;
        options.prefs = dir / "prefs.txt";
        // The calls share one prefs path, so a choice saved by an earlier call must not reach the
        // next. Removing a file that isn't there is no error.
        std::filesystem::remove(*options.prefs);
        if (*saved) engine::testkit::writeTextFile(*options.prefs, saved);
        headless::BackendSettings settings;
        settings.contentDir = TB_CONTENT_DIR;
        // Options and backend have to name the same prefs file, or the saved choice could be
        // missed.
        settings.prefsFile = options.prefs;
        headless::HeadlessBackend backend(settings);
        // Both outrank LANG, so a value from the machine running the test would otherwise decide
        // in its place.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
        std::ostringstream err;
        headless::startLanguage(options, backend.engine(), err);
        unsetenv("LANG");
        // Copied into a string before the switch back to English below.
        const std::string code(engine::readingLanguage().code);
        std::string ignored;
        engine::useLanguage(engine::english(), {}, ignored);
        return code;
    };
    EXPECT_EQ(languageOf("it_IT.UTF-8", ""), "it");
    EXPECT_EQ(languageOf("pt_PT.UTF-8", ""), "pt_BR") << "the language in another region";
    EXPECT_EQ(languageOf("sv_SE.UTF-8", ""), "en") << "one the game does not speak";
    // The saved choice beats the system: LANG asks for Italian, yet the answer is es.
    EXPECT_EQ(languageOf("it_IT.UTF-8", "tinybistro-prefs 1\nLanguage=4\nend 1\n"), "es");
}

}  // namespace
