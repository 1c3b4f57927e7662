#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/HeadlessOptions.h"

namespace desktop {

struct PixelSize {
    int width = 1280, height = 720;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

inline constexpr int kLargestSide = 8192;
inline constexpr double kDefaultScreenshotAt = 1.0;
inline constexpr unsigned kMostBenchFrames = 1'000'000;

struct DesktopOptions {
    enum class Mode { Window, Screenshot, Bench };
    Mode mode = Mode::Window;
    // What every run reads: scene, seed, step, replay, prefs, content, log,
    // and what the game is told of the system (offline, platform, video networks).
    headless::HeadlessOptions run;
    PixelSize size;  // of the window at start, or of the picture
    // The window.
    bool fullScreen = false;
    std::optional<std::filesystem::path> record;
    // --screenshot FILE [--at SECONDS]
    std::filesystem::path screenshot;
    double at = kDefaultScreenshotAt;
    // --bench-frames N
    unsigned benchFrames = 0;

    friend bool operator==(const DesktopOptions&, const DesktopOptions&) = default;
};

struct DesktopCommand {
    enum class Kind { Desktop, Headless, Help, Version, Error };
    Kind kind = Kind::Desktop;
    DesktopOptions options;
    std::string error;
};

// The game binary's command line; args excludes the program name. With
// --headless the headless runner reads it all (Kind::Headless); --help wins
// over everything, then --version.
DesktopCommand parseDesktopCommandLine(const std::vector<std::string>& args,
                                       const std::filesystem::path& defaultContentDir);
std::string usageText();

// "WxH", each side 1 to kLargestSide.
std::optional<PixelSize> readPixelSize(std::string_view text);

}  // namespace desktop
