/*
 * Turns the desktop command line into a DesktopCommand, stopping at the first thing wrong with it.
 * Requests for help, the version or the headless run are recognised before any option is checked.
 * Otherwise each option is looked up in one table, its value goes to the shared headless reader
 * first and then to readDesktopValue, and the mode is settled once all words are read. The same
 * table then tells whether each option fits that mode, so an option may stand before the one that
 * picks the mode.
 */
#include "desktop/DesktopOptions.h"

#include <algorithm>
#include <set>

#include "run/RunLimits.h"
#include "run/TextScan.h"

namespace desktop {

namespace {

using Mode = DesktopOptions::Mode;

// Where an option may be used: the three desktop modes, and the headless run
// for the messages that point there.
struct Use {
    bool window, screenshot, bench, headless;
};

// One accepted option. takesValue tells the parser whether to consume a value; use is tested after
// the loop, when the mode is known.
struct OptionInfo {
    const char* name;
    bool takesValue;
    Use use;
};

constexpr Use kEverywhere{true, true, true, true};
// What the game is told of the system: for runs that play it, not for timing frames.
constexpr Use kWhereThePlayGoes{true, true, false, true};

// A name without a row here is refused as unknown, even if a reader below handles it. The flags
// follow the order of Use: window, screenshot, bench, headless. So --step, with {false, true,
// true, true}, is refused in the window alone.
constexpr OptionInfo kOptions[] = {
    {"--scene", true, kEverywhere},
    {"--seed", true, kEverywhere},
    {"--content", true, kEverywhere},
    {"--prefs", true, kEverywhere},
    {"--log", false, kEverywhere},
    {"--lang", true, kEverywhere},
    {"--replay", true, {true, true, false, true}},
    {"--step", true, {false, true, true, true}},
    {"--until", true, {false, false, false, true}},
    {"--dump", false, {false, false, false, true}},
    {"--size", true, {true, true, true, false}},
    {"--fullscreen", false, {true, false, false, false}},
    {"--offline", false, kWhereThePlayGoes},
    {"--platform", true, kWhereThePlayGoes},
    {"--unit-video", true, kWhereThePlayGoes},
    {"--placement-video", true, kWhereThePlayGoes},
    {"--video-events", true, kWhereThePlayGoes},
    {"--record", true, {true, false, false, false}},
    {"--screenshot", true, {false, true, false, false}},
    {"--at", true, {false, true, false, false}},
    {"--bench-frames", true, {false, false, true, false}},
};

const OptionInfo* optionNamed(std::string_view name) {
    for (const auto& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

bool usableIn(const Use& use, Mode mode) {
    switch (mode) {
        case Mode::Window:
            return use.window;
        case Mode::Screenshot:
            return use.screenshot;
        case Mode::Bench:
            return use.bench;
    }
    // Reached only by a value outside the enum; the switch has no default and covers all three
    // modes.
    return false;
}

// In window mode the message lists the modes that do take the option, joined by commas and a last
// "or": --step gives "--step needs --headless, --screenshot or --bench-frames", and --until gives
// "--until needs --headless". The list has at least one entry as long as each row of the table
// allows some mode.
std::string misplaced(const OptionInfo& option, Mode mode) {
    if (mode == Mode::Screenshot) return std::string(option.name) + " does not go with --screenshot";
    if (mode == Mode::Bench) return std::string(option.name) + " does not go with --bench-frames";
    std::vector<std::string> modes;
    if (option.use.headless) modes.emplace_back("--headless");
    if (option.use.screenshot) modes.emplace_back("--screenshot");
    if (option.use.bench) modes.emplace_back("--bench-frames");
    std::string text = std::string(option.name) + " needs ";
    for (std::size_t i = 0; i < modes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == modes.size() ? " or " : ", ") + modes[i];
    return text;
}

// Reads a desktop option's value; says what is wrong with it.
std::string readDesktopValue(DesktopOptions& o, std::string_view name, const std::string& value) {
    if (name == "--size") {
        const auto size = readPixelSize(value);
        if (!size)
            return "--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestSide) + ", not \"" + value +
                   "\"";
        o.size = *size;
    } else if (name == "--record") {
        o.record = value;
    } else if (name == "--screenshot") {
        o.screenshot = value;
    } else if (name == "--at") {
        const auto at = headless::readNumber(value);
        // As --until: a longer run would not end.
        if (!at || *at < 0 || *at > headless::kMaxRunSeconds)
            return "--at needs a number of seconds from 0 to 86400, not \"" + value + "\"";
        o.at = *at;
    } else if (name == "--bench-frames") {
        const auto frames = headless::readUnsigned(value);
        if (!frames || *frames < 1 || *frames > kMostBenchFrames)
            return "--bench-frames needs a whole number from 1 to " + std::to_string(kMostBenchFrames) + ", not \"" +
                   value + "\"";
        // The range test above keeps the number at or below kMostBenchFrames, so the cast loses
        // nothing.
        o.benchFrames = static_cast<unsigned>(*frames);
    }
    // An empty string means the value was accepted.
    return {};
}

DesktopCommand failed(std::string error) {
    DesktopCommand c;
    c.kind = DesktopCommand::Kind::Error;
    c.error = std::move(error);
    return c;
}

}  // namespace

// Splits at the first lowercase x: "1280x720" gives "1280" and "720". Text without an x gives
// nullopt.
std::optional<PixelSize> readPixelSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = headless::readUnsigned(text.substr(0, x));
    const auto height = headless::readUnsigned(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide)
        return std::nullopt;
    // Both sides are known to be 1 to kLargestSide by now, so narrowing them to int is exact.
    return PixelSize{static_cast<int>(*width), static_cast<int>(*height)};
}

DesktopCommand parseDesktopCommandLine(const std::vector<std::string>& args,
                                       const std::filesystem::path& defaultContentDir) {
    DesktopCommand result;
    std::vector<headless::OptionWord> words;
    for (const auto& arg : args) words.push_back(headless::splitOptionWord(arg));
    const auto given = [&](std::string_view name) {
        return std::any_of(words.begin(), words.end(), [&](const headless::OptionWord& w) { return w.name == name; });
    };
    // These scans run over all the words before any is checked, so an unknown or repeated option
    // beside --help still gets the help text.
    if (std::any_of(args.begin(), args.end(), headless::asksForHelp)) {
        result.kind = DesktopCommand::Kind::Help;
        return result;
    }
    if (std::any_of(args.begin(), args.end(), headless::asksForVersion)) {
        result.kind = DesktopCommand::Kind::Version;
        return result;
    }
    if (given("--headless")) {
        result.kind = DesktopCommand::Kind::Headless;
        return result;
    }

    DesktopOptions& o = result.options;
    o.run.contentDir = defaultContentDir;
    std::vector<const OptionInfo*> used;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // words and args share their indexes, so stepping i over a value below keeps the two in
        // line.
        const auto& [arg, attached] = words[i];
        const OptionInfo* option = optionNamed(arg);
        if (!option) return failed("unknown argument \"" + args[i] + "\"");
        // A repeat is refused even when it gives the same value, rather than letting the last one
        // win.
        if (!seen.insert(arg).second) return failed(arg + " is given twice");
        used.push_back(option);
        if (!option->takesValue) {
            if (attached) return failed(arg + " takes no value");
            if (arg == "--log") o.run.log = true;
            if (arg == "--fullscreen") o.fullScreen = true;
            if (arg == "--offline") o.run.offline = true;
            continue;
        }
        // A separate value may not start with "--", so a forgotten one does not swallow the next
        // option: "--prefs --log" fails with "--prefs needs a value". A single dash passes this
        // test, which leaves a number such as -1 to the reader's own range check.
        if (!attached && (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")))
            return failed(arg + " needs a value");
        // The ++i skips the consumed word; without it the loop would take the value for an unknown
        // argument.
        const std::string& value = attached ? *attached : args[++i];
        // Only an attached value can still be empty here, as the separate form was tested above.
        if (value.empty()) return failed(arg + " needs a value");
        std::string error;
        // The shared reader returns false for a name it does not take, and the value then goes to
        // readDesktopValue. A refused value shows as a non-empty error.
        if (!headless::readValueOption(o.run, arg, value, error)) error = readDesktopValue(o, arg, value);
        if (!error.empty()) return failed(error);
    }

    // The mode test below would refuse this pair too, since --bench-frames is not usable in
    // screenshot mode; testing here gives a message that puts neither option first.
    if (given("--screenshot") && given("--bench-frames"))
        return failed("--screenshot and --bench-frames do not go together");
    o.mode = given("--screenshot") ? Mode::Screenshot : given("--bench-frames") ? Mode::Bench : Mode::Window;
    // Goes through the options in the order they were given, so the first misplaced one is
    // reported.
    for (const OptionInfo* option : used)
        if (!usableIn(option->use, o.mode)) return failed(misplaced(*option, o.mode));
    return result;
}

// The sizes, times and defaults in this text are written by hand: 1280x720 repeats PixelSize and
// the 1 of --at repeats kDefaultScreenshotAt, so a change to either has to be made here as well.
std::string usageText() {
    return "Usage: tinybistro [options]                         play in a window\n"
           "       tinybistro --screenshot FILE.png [options]   save a picture of the game, no display needed\n"
           "       tinybistro --bench-frames N [options]        time N frames of update and drawing\n"
           "       tinybistro --headless [options]              run without a window (see below)\n"
           "       tinybistro --help | --version\n"
           "\n"
           "Without a display (no DISPLAY or WAYLAND_DISPLAY, or no window can open) the game runs headless with\n"
           "--log instead and says so: from the start it plays one whole order by itself, shows what happened\n"
           "and says how to play with a display or in a browser.\n"
           "\n"
           "  --scene NAME        start in this scene (default: the first of the build order)\n"
           "  --seed N            random seed (default 1)\n"
           "  --content DIR       the content folder (default: the installed one, else the one beside the program)\n"
           "  --prefs FILE        keep preferences in FILE (window default: the user's data folder; else memory)\n"
           "  --replay FILE       play the input script in FILE (window and --screenshot)\n"
           "  --size WxH          the window's size at start, or the picture's (default 1280x720)\n"
           "  --log               print each debug-log line (the window also keeps them in log.txt beside the prefs)\n"
           "  --fullscreen        start in full screen (F11 switches)\n"
           "  --lang CODE         show the texts in this language (the window's default: the grown-ups' choice\n"
           "                      in the game, else the system's, LC_ALL, LC_MESSAGES or LANG, else English)\n"
           "  --offline           the game sees no internet connection\n"
           "  --platform KIND     the platform the game is told it runs on: android (notices show as toasts),\n"
           "                      desktop (the window's default), browser or headless\n"
           "  --unit-video FILL, --placement-video FILL\n"
           "                      what each video network has: video (default), none, or fail:MESSAGE\n"
           "  --video-events THREAD\n"
           "                      the networks report on the main thread (main, default) or on a worker\n"
           "  --record FILE       write what the player does as a replay script (docs/REPLAY.md)\n"
           "  --screenshot FILE   run on the fixed step, then save the game area as a PNG\n"
           "  --at SECONDS        when the screenshot is taken, in run time (default 1)\n"
           "  --step SECONDS      time step of a frame for --screenshot and --bench-frames (default 1/60)\n"
           "  --bench-frames N    draw N frames offscreen and print the median and 99th percentile frame times\n"
           "\n" +
           headless::usageText();
}

}  // namespace desktop
