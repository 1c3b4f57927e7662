/*
 * Parses a replay script, one "SECONDS ACTION" per line, into a list of actions in time order.
 * Loading reads the whole file within a size limit and hands its text on; the parser then strips
 * comments, checks the time and lets a line parser fill in the action. Errors travel upwards as
 * strings, empty meaning success, and the first one ends the parse with the file name and line
 * number in front. End times are worked out from the parsed actions.
 */
#include "run/ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "run/NumberText.h"
#include "run/RunLimits.h"
#include "run/TextScan.h"
#include "platform/services/DurableFile.h"
#include "platform/services/LogText.h"

namespace headless {

double ReplayAction::endTime() const {
    switch (kind) {
        case Kind::Tap:
            return time + kTapHoldSeconds;
        case Kind::Video:
            // Finish ends the video at once; close and skip tap a button and so take as long as a
            // tap.
            return video == VideoStep::Finish ? time : time + kTapHoldSeconds;
        case Kind::Drag:
        case Kind::Move:
            return time + duration;
        default:
            return time;
    }
}

// The last action need not end last: a drag at 1 over 5 s ends at 6, after a dump at 2. An empty
// script ends at 0.
double ReplayScript::endTime() const {
    double end = 0;
    for (const auto& a : actions) end = std::max(end, a.endTime());
    return end;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Everything before a '#' that is not inside a quoted name.
std::string_view stripComment(std::string_view line) {
    // Quotes pair up within one line only; after an unclosed one, a '#' is kept as part of the
    // text.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Positions where word stands alone between spaces, outside quotes.
std::vector<std::size_t> wordPositions(std::string_view text, std::string_view word) {
    std::vector<std::size_t> found;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        // A word at the very start or end is not found, since it needs a space or tab on both
        // sides. In "A to B over 1", "to" is found at 2 and "over" at 7.
        if (quoted || i == 0 || !isSpace(text[i - 1]) || text.substr(i, word.size()) != word) continue;
        const std::size_t after = i + word.size();
        if (after < text.size() && isSpace(text[after])) found.push_back(i);
    }
    return found;
}

// The first word and the trimmed rest; either may be empty.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end])) ++end;
    return {text.substr(0, end), trimSpaces(text.substr(end))};
}

// Parses what follows the time on one line. It keeps a view of the text and a reference to the
// action, so both must outlive it. The action may be half filled when an error comes back, and the
// caller then drops it.
class LineParser {
public:
    LineParser(std::string_view rest, ReplayAction& action) : m_rest(rest), m_action(action) {}

    // Empty on success, else what is wrong with the action.
    std::string parse() {
        const auto [word, rest] = splitWord(m_rest);
        using Kind = ReplayAction::Kind;
        if (word.empty()) return "missing action after the time";
        if (word == "tap" || word == "press") {
            m_action.kind = word == "tap" ? Kind::Tap : Kind::Press;
            if (rest.empty()) return std::string(word) + " needs a target";
            return target(rest, m_action.target);
        }
        if (word == "release" || word == "back" || word == "dump") {
            m_action.kind = word == "back" ? Kind::Back : word == "dump" ? Kind::Dump : Kind::Release;
            if (!rest.empty()) return std::string(word) + " takes nothing after it";
            return {};
        }
        if (word == "drag") {
            m_action.kind = Kind::Drag;
            return drag(rest);
        }
        if (word == "move") {
            m_action.kind = Kind::Move;
            return move(rest);
        }
        if (word == "video") {
            m_action.kind = Kind::Video;
            return videoStep(rest);
        }
        return "unknown action \"" + std::string(word) + "\" (tap, press, release, drag, move, back, dump, video)";
    }

private:
    // Leaves out untouched when the text is no valid target.
    static std::string target(std::string_view text, ReplayTarget& out) {
        std::string error;
        auto parsed = parseTarget(text, error);
        if (!parsed) return error;
        out = std::move(*parsed);
        return {};
    }

    // Reads the duration after the last "over" into the action; body is what came before it.
    std::string duration(std::string_view text, std::string_view name, std::string_view usage, std::string_view& body) {
        const auto overs = wordPositions(text, "over");
        if (overs.empty()) return std::string(usage);
        // The last "over" counts, so names may hold the word: "Game over over 2" gives the body
        // "Game over " and 2 seconds. The 4 is the length of "over".
        const std::string_view seconds = trimSpaces(text.substr(overs.back() + 4));
        const auto value = readNumber(seconds);
        if (!value) return "bad " + std::string(name) + " duration \"" + std::string(seconds) + "\"";
        // Zero is refused, so a parsed drag or move always has some time to travel in.
        if (*value <= 0 || *value > kMaxRunSeconds)
            return std::string(name) + " duration must be more than 0 and at most " + secondsText(kMaxRunSeconds);
        m_action.duration = *value;
        body = text.substr(0, overs.back());
        return {};
    }

    std::string move(std::string_view text) {
        std::string_view body;
        if (auto error = duration(text, "move", "move needs \"TARGET over SECONDS\"", body); !error.empty())
            return error;
        // body is set only when the duration was read without error, hence the early return above.
        return target(body, m_action.target);
    }

    std::string drag(std::string_view text) {
        const std::string_view usage = "drag needs \"TARGET to TARGET over SECONDS\"";
        std::string_view body;
        if (auto error = duration(text, "drag", usage, body); !error.empty()) return error;
        const auto tos = wordPositions(body, "to");
        if (tos.empty()) return std::string(usage);
        // In "A to B to C" either "to" could be the divider, so the line is refused instead of
        // guessed at. A quoted name hides its own "to" from the search.
        if (tos.size() > 1) return "more than one \"to\" in drag: put the target that has it in double quotes";
        if (auto error = target(body.substr(0, tos.front()), m_action.target); !error.empty()) return error;
        // Skips the two letters of "to"; what is left is the second target.
        return target(body.substr(tos.front() + 2), m_action.to);
    }

    std::string videoStep(std::string_view text) {
        using Step = ReplayAction::VideoStep;
        if (text == "finish")
            m_action.video = Step::Finish;
        else if (text == "close")
            m_action.video = Step::Close;
        else if (text == "skip")
            m_action.video = Step::Skip;
        else
            return "video needs finish, close or skip after it";
        return {};
    }

    std::string_view m_rest;
    ReplayAction& m_action;
};

}  // namespace

// Returns either all the actions or an error and no actions. Blank and comment lines are skipped
// but still counted, so line numbers match the file.
ReplayParse parseReplayScript(std::string_view text, std::string_view fileName) {
    ReplayParse result;
    int lineNumber = 0;
    std::size_t from = 0;
    // Equality is let in so that an empty last line passes through harmlessly: "1 back" and a
    // newline make 7 characters, and from = 7 gives one blank line. Without a final newline, from
    // is set past the size to end the loop.
    while (from <= text.size()) {
        const auto newline = text.find('\n', from);
        const std::string_view raw =
            text.substr(from, newline == std::string_view::npos ? std::string_view::npos : newline - from);
        from = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;

        const std::string_view line = trimSpaces(stripComment(raw));
        if (line.empty()) continue;
        const auto fail = [&](const std::string& what) {
            // Actions read before the bad line are dropped, so a broken script can't be played in
            // part.
            result.script.actions.clear();
            // The script's own bytes may be anything; the message stays one readable line.
            result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + engine::logSafe(what);
            return result;
        };
        const auto [timeText, rest] = splitWord(line);
        const auto time = readNumber(timeText);
        if (!time) return fail("bad time \"" + std::string(timeText) + "\" (a line is \"SECONDS ACTION\")");
        if (*time < 0) return fail("negative time " + std::string(timeText));
        if (*time > kMaxRunSeconds)
            return fail("time " + std::string(timeText) + " is past the longest run, " + secondsText(kMaxRunSeconds) +
                        " s");
        // Equal times are allowed and keep the order they were written in. The player looks only
        // at the next action, so an earlier time further down would hold that action back until
        // those before it were due.
        if (!result.script.actions.empty() && *time < result.script.actions.back().time) {
            const ReplayAction& last = result.script.actions.back();
            return fail("time " + std::string(timeText) + " comes before " + secondsText(last.time) + " on line " +
                        std::to_string(last.line) + "; keep the actions in time order");
        }

        ReplayAction action;
        action.time = *time;
        action.line = lineNumber;
        if (auto error = LineParser(rest, action).parse(); !error.empty()) return fail(error);
        result.script.actions.push_back(std::move(action));
    }
    return result;
}

// Failures to read come back in the same form as parse errors, so callers have one error string to
// check.
ReplayParse loadReplayScript(const std::filesystem::path& file) {
    ReplayParse result;
    std::string text;
    std::string error;
    // Only a regular file: a pipe could block for ever and a device never end.
    // A symlink to one is what a person meant.
    switch (engine::readWholeFile(file, kMaxReplayBytes, text, error, engine::Symlinks::Follow)) {
        case engine::ReadStatus::Missing:
            // A missing file gets the system's own wording for ENOENT; the other failures use the
            // text the reader gave.
            result.error = file.string() + ": cannot read the replay file: " + std::strerror(ENOENT);
            return result;
        case engine::ReadStatus::Failed:
        case engine::ReadStatus::TooLarge:
            result.error = file.string() + ": cannot read the replay file: " + error;
            return result;
        case engine::ReadStatus::Ok:
            break;
    }
    // An empty file is no error: it parses to a script without actions.
    return parseReplayScript(text, file.string());
}

}  // namespace headless
