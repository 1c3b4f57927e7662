/*
 * Turns the words of a command line into HeadlessOptions, or into one error text, and writes the
 * help. Options with a value sit in one table that maps a name to a setter; parseCommandLine and
 * readValueOption both go through it, so a value is checked alike on either path. A setter returns
 * an empty text when it accepts the value and the complaint otherwise. Options without a value are
 * plain bools handled in the parse loop, and the first error ends the parse.
 */
#include "run/HeadlessOptions.h"

#include <functional>
#include <map>
#include <set>

#include "run/NumberText.h"
#include "run/RunLimits.h"
#include "run/TextScan.h"
#include "platform/text/Languages.h"

namespace headless {

namespace {

using Setter = std::function<std::string(HeadlessOptions&, const std::string&)>;

// Matches exactly, so "Android" with a capital is refused.
std::optional<engine::PlatformKind> readPlatform(std::string_view text) {
    if (text == "android") return engine::PlatformKind::Android;
    if (text == "desktop") return engine::PlatformKind::Desktop;
    if (text == "browser") return engine::PlatformKind::Browser;
    if (text == "headless") return engine::PlatformKind::Headless;
    return std::nullopt;
}

// Built from the language table, so the help and the error for --lang follow it when a language is
// added.
std::string languageCodes() {
    std::string codes;
    for (const engine::Language& l : engine::languages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
    return codes;
}

// Reads a network's fill into settings, keeping its thread.
std::string readFill(engine::VideoNetworkSettings& settings, const char* option, const std::string& value) {
    // The present settings go in as the base, which lets --video-events stand before or after the
    // fill options. They are replaced only after a good read.
    const auto read = engine::readVideoFill(value, settings);
    if (!read) return std::string(option) + " needs video, none or fail:MESSAGE, not \"" + value + "\"";
    settings = *read;
    return {};
}

// Options that take a value; each setter returns what is wrong with it.
const std::map<std::string, Setter, std::less<>>& valueOptions() {
    // Built once, on the first call. The transparent std::less<> lets readValueOption look up a
    // string_view without making a string of it.
    static const std::map<std::string, Setter, std::less<>> options = {
        {"--scene",
         [](HeadlessOptions& o, const std::string& v) {
             // Any name is taken here; whether the scene exists shows only when it is loaded.
             o.scene = v;
             return std::string();
         }},
        {"--seed",
         [](HeadlessOptions& o, const std::string& v) {
             const auto seed = readUnsigned(v);
             if (!seed) return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
             o.seed = *seed;
             return std::string();
         }},
        {"--step",
         [](HeadlessOptions& o, const std::string& v) {
             const auto step = readNumber(v);
             // Written as a negated >= so that a NaN is refused too: every ordered comparison with
             // NaN is false, and a plain < would let it through.
             if (!step || !(*step >= kMinStepSeconds) || *step > kMaxStepSeconds)
                 return "--step needs a number of seconds from " + secondsText(kMinStepSeconds) + " to " +
                        secondsText(kMaxStepSeconds) + ", not \"" + v + "\"";
             o.step = *step;
             return std::string();
         }},
        {"--until",
         [](HeadlessOptions& o, const std::string& v) {
             const auto until = readNumber(v);
             if (!until || *until < 0 || *until > kMaxRunSeconds)
                 return "--until needs a number of seconds from 0 to " + secondsText(kMaxRunSeconds) + ", not \"" + v +
                        "\"";
             o.until = *until;
             return std::string();
         }},
        {"--replay",
         [](HeadlessOptions& o, const std::string& v) {
             // Only the path is kept; the script is opened and checked when the run starts.
             o.replay = v;
             return std::string();
         }},
        {"--prefs",
         [](HeadlessOptions& o, const std::string& v) {
             o.prefs = v;
             return std::string();
         }},
        {"--content",
         [](HeadlessOptions& o, const std::string& v) {
             o.contentDir = v;
             return std::string();
         }},
        {"--lang",
         [](HeadlessOptions& o, const std::string& v) {
             // The code is kept as typed; the match only proves that it names a language.
             if (!engine::matchLanguage(v)) return "--lang needs one of " + languageCodes() + ", not \"" + v + "\"";
             o.lang = v;
             return std::string();
         }},
        {"--platform",
         [](HeadlessOptions& o, const std::string& v) {
             // Assigned before the check, so a bad name leaves the platform unset as well as
             // reported.
             o.platform = readPlatform(v);
             if (!o.platform) return "--platform needs android, desktop, browser or headless, not \"" + v + "\"";
             return std::string();
         }},
        {"--unit-video", [](HeadlessOptions& o, const std::string& v) { return readFill(o.videos.unit, "--unit-video", v); }},
        {"--placement-video",
         [](HeadlessOptions& o, const std::string& v) { return readFill(o.videos.placement, "--placement-video", v); }},
        {"--video-events",
         [](HeadlessOptions& o, const std::string& v) {
             const auto thread = engine::readEventThread(v);
             if (!thread) return "--video-events needs main or worker, not \"" + v + "\"";
             // One option sets both networks; they cannot be given different threads from the
             // command line.
             o.videos.unit.events = o.videos.placement.events = *thread;
             return std::string();
         }},
    };
    return options;
}

// Starts from a fresh CommandLine, so options read before the error don't travel with it.
CommandLine failed(std::string error) {
    CommandLine c;
    c.mode = CommandLine::Mode::Error;
    c.error = std::move(error);
    return c;
}

}  // namespace

// Two answers in one call: the return value says whether the name is a value option, and error
// whether its value was accepted. For a known name error is overwritten, with an empty text on
// success; for an unknown one it is left alone.
bool readValueOption(HeadlessOptions& options, std::string_view name, const std::string& value, std::string& error) {
    const auto option = valueOptions().find(name);
    if (option == valueOptions().end()) return false;
    error = option->second(options, value);
    return true;
}

// Cuts at the first equals sign only, so "--unit-video=fail:a=b" gives the value "fail:a=b".
// "--seed=" gives an empty value, which differs from none at all, and a word without the leading
// dashes stays whole.
OptionWord splitOptionWord(const std::string& word) {
    const auto equals = word.find('=');
    if (!word.starts_with("--") || equals == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

std::string versionText() { return std::string("tinybistro ") + TB_VERSION + "\n"; }

bool asksForHelp(const std::string& word) { return word == "--help" || word == "-h"; }
bool asksForVersion(const std::string& word) { return word == "--version" || word == "-V"; }

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::filesystem::path& defaultContentDir) {
    CommandLine result;
    // Set first, so that --content replaces it.
    result.options.contentDir = defaultContentDir;
    // A pass of its own over every word, so help is shown even when other arguments are wrong.
    // Values are looked at too: "--seed --help" asks for help. Help wins over version in either
    // order.
    for (const auto& a : args) {
        if (asksForHelp(a)) result.mode = CommandLine::Mode::Help;
        if (asksForVersion(a) && result.mode != CommandLine::Mode::Help) result.mode = CommandLine::Mode::Version;
    }
    if (result.mode != CommandLine::Mode::Run) return result;

    bool headless = false;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto [arg, attached] = splitOptionWord(args[i]);
        // Compares the name without its value, so "--seed=1 --seed 2" is caught. Repeated words
        // without dashes pass here and are refused further down as unknown.
        if (!seen.insert(arg).second && arg.starts_with("--")) return failed(arg + " is given twice");
        if (valueOptions().contains(arg)) {
            // A following word that begins with two dashes is taken for the next option, not for a
            // value, so "--seed --log" says that the value is missing. Such a value can still be
            // given with an equals sign. A single dash, as in "-1", passes and is judged by the
            // setter.
            if (!attached && (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")))
                return failed(arg + " needs a value");
            // Taking the next word also moves the index past it: in "--seed 7 --log" the loop goes
            // on at "--log" and never sees "7" as an argument.
            const std::string& value = attached ? *attached : args[++i];
            // Catches "--seed=", where a value is attached but empty.
            if (value.empty()) return failed(arg + " needs a value");
            std::string error;
            // The returned bool can be ignored because the name was just found in the table.
            readValueOption(result.options, arg, value, error);
            if (!error.empty()) return failed(error);
            continue;
        }
        // Points at the bool to switch on, and null stands for an unknown name. A new option
        // without a value needs a branch here and a line in usageText.
        bool* const flag = arg == "--headless"      ? &headless
                           : arg == "--log"         ? &result.options.log
                           : arg == "--dump"        ? &result.options.dump
                           : arg == "--offline"     ? &result.options.offline
                           : arg == "--list-scenes" ? &result.options.listScenes
                                                    : nullptr;
        if (!flag) return failed("unknown argument \"" + args[i] + "\"");
        // Tested after the name, so "--log=1" is told that it takes no value, while an unknown
        // name is called unknown with or without one.
        if (attached) return failed(arg + " takes no value");
        *flag = true;
    }
    // Checked last, so a mistake in an option is reported ahead of this. An empty command line
    // ends here as well.
    if (!headless) return failed("these options need --headless");
    return result;
}

// Apart from the language codes this is fixed text: the defaults and run lengths it names are not
// computed, so a change to those constants has to be repeated here.
std::string usageText() {
    return "Headless: tinybistro --headless [options]\n"
           "\n"
           "  --headless        run without a window or sound, on a fixed time step, as fast as possible;\n"
           "                    with no --scene, --replay or --until it plays one whole order by itself, with its log\n"
           "  --scene NAME      start in this scene (default: the first of the build order)\n"
           "  --seed N          random seed (default 1)\n"
           "  --step SECONDS    time step of a frame (default 1/60)\n"
           "  --until SECONDS   stop after this much run time (default: 2 s after the replay ends, else 10 s)\n"
           "  --replay FILE     play the input script in FILE (see docs/REPLAY.md)\n"
           "  --prefs FILE      keep preferences in FILE (default: in memory only)\n"
           "  --log             print each debug-log line as \"[seconds] text\"\n"
           "  --dump            print every object's state at the end\n"
           "  --content DIR     the content folder (default: the installed one, else the one beside the program)\n"
           "  --lang CODE       show the texts in this language: " +
           languageCodes() +
           "\n"
           "                    (default: the grown-ups' choice in the game, else English)\n"
           "  --offline         the game sees no internet connection\n"
           "  --platform KIND   the platform the game is told it runs on: android, desktop, browser or headless\n"
           "                    (default: headless; android shows notices as toasts)\n"
           "  --unit-video FILL, --placement-video FILL\n"
           "                    what each video network has: video (default), none, or fail:MESSAGE\n"
           "  --video-events THREAD\n"
           "                    the networks report on the main thread (main, default) or on a worker\n"
           "  --list-scenes     print the scenes of the build order, one a line, and stop\n"
           "  --help, -h        show this text\n"
           "  --version, -V     print the name and the version\n"
           "\n"
           "An option's value may also follow it after an equals sign: --scene=Food1.\n"
           "Exit codes: 0 done, 1 the game could not start, 2 bad arguments or replay script.\n";
}

}  // namespace headless
