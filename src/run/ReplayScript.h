#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "run/ReplayTarget.h"

namespace headless {

struct ReplayAction {
    enum class Kind { Tap, Press, Release, Drag, Move, Back, Dump, Video };
    // What a video action does to the house video that shows.
    enum class VideoStep { Finish, Close, Skip };

    double time = 0;  // seconds of the run
    Kind kind = Kind::Tap;
    ReplayTarget target;  // tap, press, drag start, move end
    ReplayTarget to;      // drag end
    double duration = 0;  // drag, move
    VideoStep video = VideoStep::Finish;
    int line = 0;

    // When the action's own input is over: a tap lifts, a drag or a move arrives.
    double endTime() const;
};

struct ReplayScript {
    std::vector<ReplayAction> actions;  // in time order

    // The end of the last action's input, or 0 for an empty script.
    double endTime() const;
};

struct ReplayParse {
    ReplayScript script;
    std::string error;  // "FILE:LINE: what is wrong"; empty on success
    bool ok() const { return error.empty(); }
};

// How long a tap holds the finger down.
inline constexpr double kTapHoldSeconds = 0.1;

// One action per line, "SECONDS ACTION", '#' starts a comment. fileName only
// labels the error.
ReplayParse parseReplayScript(std::string_view text, std::string_view fileName);
ReplayParse loadReplayScript(const std::filesystem::path& file);

}  // namespace headless
