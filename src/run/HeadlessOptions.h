#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AppServices.h"
#include "platform/video/VideoNetworks.h"

namespace headless {

struct HeadlessOptions {
    std::string scene;  // empty: the build list's first scene
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;
    std::optional<double> until;  // run seconds; default: the replay's end + 2 s, else 10 s
    std::optional<std::filesystem::path> replay;
    std::optional<std::filesystem::path> prefs;  // none: preferences live in memory
    bool log = false;
    bool dump = false;
    bool listScenes = false;  // print the build order and stop
    std::filesystem::path contentDir;
    // What the game is told of the system: no internet, the platform it runs on.
    bool offline = false;
    std::optional<engine::PlatformKind> platform;  // none: the backend's own
    // What the two local video networks have to give, and the thread they report on.
    engine::VideoNetworks::Settings videos;
    // The language texts are shown in (--lang, a code of content/locale); empty: the grown-ups' saved
    // choice, else the system's where the run follows it (the window does), else English.
    std::string lang;
    bool followSystemLanguage = false;

    friend bool operator==(const HeadlessOptions&, const HeadlessOptions&) = default;
};

inline constexpr double kRunAfterReplaySeconds = 2.0;
inline constexpr double kRunWithoutReplaySeconds = 10.0;

struct CommandLine {
    enum class Mode { Run, Help, Version, Error };
    Mode mode = Mode::Run;
    HeadlessOptions options;
    std::string error;
};

// The command line of a headless run, with --headless; args excludes the
// program name. (Without --headless the desktop backend reads it.)
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::filesystem::path& defaultContentDir);
std::string usageText();
// "tinybistro VERSION" and a newline, for --version and -V.
std::string versionText();

// One word of a command line: "--name=value" is the option and its value,
// anything else the word alone.
struct OptionWord {
    std::string name;
    std::optional<std::string> value;
};
OptionWord splitOptionWord(const std::string& word);
// Whether the word asks for the help text or the version, which win over everything else.
bool asksForHelp(const std::string& word);
bool asksForVersion(const std::string& word);

// Reads one of the options that take a value (--scene, --seed, --step,
// --until, --replay, --prefs, --content, --lang, --platform, --unit-video,
// --placement-video, --video-events) into options. False when name is none
// of them; else error says what is wrong with value, or stays empty.
bool readValueOption(HeadlessOptions& options, std::string_view name, const std::string& value, std::string& error);

}  // namespace headless
