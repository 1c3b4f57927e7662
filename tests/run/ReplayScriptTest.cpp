/*
 * Checks the replay script parser: which lines it reads, what it makes of them, and the exact
 * words it refuses the others with. Most tests are tables of single lines, run through
 * parseReplayScript with a file name that reappears at the start of each error. Good lines are
 * compared field by field with targets built by the three helpers below. The rest covers time
 * order across lines, the end time worked out from a whole script, and loading from disk.
 */
#include <gtest/gtest.h>

#include "run/ReplayScript.h"
#include "support/TempDir.h"

namespace {

using headless::ReplayAction;
using headless::ReplayTarget;
using Kind = ReplayAction::Kind;
using TKind = ReplayTarget::Kind;

// The text is the target as written, without its quotes, and the path is that text split at the
// slashes. The caller spells out both, so the table does not depend on a second splitter in the
// test.
ReplayTarget name(std::string text, std::vector<std::string> path) {
    ReplayTarget t;
    t.kind = TKind::Name;
    t.text = std::move(text);
    t.path = std::move(path);
    return t;
}

// The text keeps the spaces inside it: "-3 , +4" is still the text of the point (-3, 4).
ReplayTarget point(std::string text, float x, float y) {
    ReplayTarget t;
    t.kind = TKind::Point;
    t.text = std::move(text);
    t.point = {x, y};
    return t;
}

// The path holds only what follows the field, so "Seating.seats[1]/Grid/2" gives index 1 and the
// path Grid, 2. An index of -1 means that no brackets were written, as in "Seating.host".
ReplayTarget field(std::string text, std::string cls, std::string fld, int index, std::vector<std::string> path) {
    ReplayTarget t;
    t.kind = TKind::Field;
    t.text = std::move(text);
    t.className = std::move(cls);
    t.fieldName = std::move(fld);
    t.index = index;
    t.path = std::move(path);
    return t;
}

// The cases mark where one kind of target ends and another begins. Seating.host is a field, but
// Food.001 is a name despite its dot, and quotes turn "Door.Left" and "1,2" into names as well.
// Quotes also protect a "#" that would start a comment and a "to" that would split a drag. An
// unquoted "Pass over" still works, because only the last "over" introduces the duration. Times
// may have a plus sign or an exponent: 1e1 is 10.
TEST(ReplayScriptTest, ReadsEachKindOfLine) {
    const struct {
        const char* line;
        double time;
        Kind kind;
        ReplayTarget target;
        ReplayTarget to;
        double duration;
    } cases[] = {
        {"1.5 tap Button", 1.5, Kind::Tap, name("Button", {"Button"}), {}, 0},
        {"  2 press Hall/Table 1/Bubble   # the first table",
         2,
         Kind::Press,
         name("Hall/Table 1/Bubble", {"Hall", "Table 1", "Bubble"}),
         {},
         0},
        {"3 release", 3, Kind::Release, {}, {}, 0},
        {"4 back\r", 4, Kind::Back, {}, {}, 0},
        {"4.5 dump", 4.5, Kind::Dump, {}, {}, 0},
        {"0 tap 1.5,-2", 0, Kind::Tap, point("1.5,-2", 1.5f, -2), {}, 0},
        {"0 tap  -3 , +4 ", 0, Kind::Tap, point("-3 , +4", -3, 4), {}, 0},
        {"5 tap Seating.seats[1]/Grid/2",
         5,
         Kind::Tap,
         field("Seating.seats[1]/Grid/2", "Seating", "seats", 1, {"Grid", "2"}),
         {},
         0},
        {"+9 tap Seating.host", 9, Kind::Tap, field("Seating.host", "Seating", "host", -1, {}), {}, 0},
        {"10\ttap\tButton", 10, Kind::Tap, name("Button", {"Button"}), {}, 0},
        {"1e1 tap Food.001", 10, Kind::Tap, name("Food.001", {"Food.001"}), {}, 0},
        {"6 drag Button to 3,4 over 0.5", 6, Kind::Drag, name("Button", {"Button"}), point("3,4", 3, 4), 0.5},
        {"7 drag \"Go to bed\" to Bed over 1", 7, Kind::Drag, name("Go to bed", {"Go to bed"}), name("Bed", {"Bed"}),
         1},
        {"8 drag Pass over to Tray/Plate over 2", 8, Kind::Drag, name("Pass over", {"Pass over"}),
         name("Tray/Plate", {"Tray", "Plate"}), 2},
        {"9 tap \"1,2\"", 9, Kind::Tap, name("1,2", {"1,2"}), {}, 0},
        {"9 tap \"Door.Left\"", 9, Kind::Tap, name("Door.Left", {"Door.Left"}), {}, 0},
        {"9 tap \"Table #1\" # a comment", 9, Kind::Tap, name("Table #1", {"Table #1"}), {}, 0},
        {"11 move Hall/Sponge over 0.25", 11, Kind::Move, name("Hall/Sponge", {"Hall", "Sponge"}), {}, 0.25},
        {"12 move -1, 2 over 1", 12, Kind::Move, point("-1, 2", -1, 2), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = headless::parseReplayScript(std::string("# replay\n\n") + c.line + "\n", "r.txt");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        // Stops the case here, since the next line reads the first action.
        ASSERT_EQ(parsed.script.actions.size(), 1u);
        const ReplayAction& a = parsed.script.actions[0];
        EXPECT_EQ(a.line, 3);
        EXPECT_DOUBLE_EQ(a.time, c.time);
        EXPECT_EQ(a.kind, c.kind);
        // Release, back and dump take no target, so nothing is said about what theirs holds.
        if (c.kind != Kind::Release && c.kind != Kind::Back && c.kind != Kind::Dump) {
            EXPECT_EQ(a.target, c.target);
        }
        if (c.kind == Kind::Drag) {
            EXPECT_EQ(a.to, c.to);
        }
        // A tap's hold time is not a duration in the script; it comes in through endTime, which
        // later tests check.
        if (c.kind == Kind::Drag || c.kind == Kind::Move) {
            EXPECT_DOUBLE_EQ(a.duration, c.duration);
        }
    }
}

TEST(ReplayScriptTest, ReadsVideoActions) {
    using Step = ReplayAction::VideoStep;
    const struct {
        const char* line;
        Step step;
        // When the script is over: finish ends at its own time, 2, while close and skip need the
        // finger held for kTapHoldSeconds more.
        double end;
    } cases[] = {
        {"2 video finish", Step::Finish, 2},
        {"2 video close  # after five seconds", Step::Close, 2 + headless::kTapHoldSeconds},
        {"2\tvideo\tskip", Step::Skip, 2 + headless::kTapHoldSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The line is passed without a newline, so the last line of a script may lack one.
        const auto parsed = headless::parseReplayScript(c.line, "r.txt");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        ASSERT_EQ(parsed.script.actions.size(), 1u);
        EXPECT_EQ(parsed.script.actions[0].kind, Kind::Video);
        EXPECT_EQ(parsed.script.actions[0].video, c.step);
        EXPECT_DOUBLE_EQ(parsed.script.endTime(), c.end) << "a close or skip is a tap on the video's button";
    }
}

// Action words are matched with their case, so "Tap" and "Finish" are refused. "nan" and "inf"
// need cases of their own because common number readers accept them. A drag that starts with "to"
// does not fit the form at all, while "A to over 1" fits it and lacks its second target. An index
// error quotes the target only up to the brackets, so "/A" is left out of the message for
// "seats[]/A".
TEST(ReplayScriptTest, ErrorsNameTheFileAndLine) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"x tap A", "bad time \"x\" (a line is \"SECONDS ACTION\")"},
        {"nan tap A", "bad time \"nan\" (a line is \"SECONDS ACTION\")"},
        {"inf tap A", "bad time \"inf\" (a line is \"SECONDS ACTION\")"},
        {"1.5s tap A", "bad time \"1.5s\" (a line is \"SECONDS ACTION\")"},
        {"-1 tap A", "negative time -1"},
        {"1", "missing action after the time"},
        {"1 jump A", "unknown action \"jump\" (tap, press, release, drag, move, back, dump, video)"},
        {"1 Tap A", "unknown action \"Tap\" (tap, press, release, drag, move, back, dump, video)"},
        {"1 tap", "tap needs a target"},
        {"1 press   # nothing", "press needs a target"},
        {"1 release now", "release takes nothing after it"},
        {"1 back 2", "back takes nothing after it"},
        {"1 dump Hall", "dump takes nothing after it"},
        {"1 video", "video needs finish, close or skip after it"},
        {"1 video rewind", "video needs finish, close or skip after it"},
        {"1 video close now", "video needs finish, close or skip after it"},
        {"1 video Finish", "video needs finish, close or skip after it"},
        {"1 drag A to B", "drag needs \"TARGET to TARGET over SECONDS\""},
        {"1 drag A B over 1", "drag needs \"TARGET to TARGET over SECONDS\""},
        {"1 drag to B over 1", "drag needs \"TARGET to TARGET over SECONDS\""},
        {"1 drag A to over 1", "missing target"},
        {"1 drag A to B over x", "bad drag duration \"x\""},
        {"1 drag A to B over 0", "drag duration must be more than 0 and at most 86400"},
        {"1 drag A to B over -1", "drag duration must be more than 0 and at most 86400"},
        {"1 drag A to B to C over 1", "more than one \"to\" in drag: put the target that has it in double quotes"},
        {"1 move A", "move needs \"TARGET over SECONDS\""},
        {"1 move over 1", "move needs \"TARGET over SECONDS\""},
        {"1 move A over 0", "move duration must be more than 0 and at most 86400"},
        {"1 move A over soon", "bad move duration \"soon\""},
        {"1 tap Seating.seats[x]", "bad index in \"Seating.seats[x]\" (write Class.Field[0])"},
        {"1 tap Seating.seats[2", "bad index in \"Seating.seats[2\" (write Class.Field[0])"},
        {"1 tap Seating.seats[-1]", "bad index in \"Seating.seats[-1]\" (write Class.Field[0])"},
        {"1 tap Seating.seats[]/A", "bad index in \"Seating.seats[]\" (write Class.Field[0])"},
        {"1 tap Hall//Bubble", "empty name in path \"Hall//Bubble\""},
        {"1 tap Hall/", "empty name in path \"Hall/\""},
        {"1 tap \"Hall", "unmatched quote in \"Hall"},
        {"1 tap \"\"", "empty target \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A valid action stands before the broken line, so the empty list checked below shows that
        // earlier actions are dropped too.
        const auto parsed = headless::parseReplayScript(std::string("0 back\n# note\n") + c.line, "scripts/r.txt");
        EXPECT_EQ(parsed.error, std::string("scripts/r.txt:3: ") + c.error);
        EXPECT_TRUE(parsed.script.actions.empty()) << "a broken script plays nothing";
    }
}

TEST(ReplayScriptTest, ActionsMustKeepTimeOrder) {
    // Equal times are allowed; only a step back is an error.
    const auto same = headless::parseReplayScript("1 tap A\n1 tap B\n", "r");
    EXPECT_TRUE(same.ok()) << same.error;
    const auto back = headless::parseReplayScript("1 tap A\n2 tap B\n\n1.5 tap C\n", "r");
    EXPECT_EQ(back.error, "r:4: time 1.5 comes before 2 on line 2; keep the actions in time order");
}

// The end is the latest finish of any action, not the time of the last line: a drag from 2 over 3
// ends at 5, though a back follows at 4. A press adds no hold time, as the finger stays down until
// something lifts it.
TEST(ReplayScriptTest, EndIsWhenTheLastInputIsOver) {
    const struct {
        const char* script;
        double end;
    } cases[] = {
        {"", 0},
        {"# only a comment\n", 0},
        {"1 tap A", 1 + headless::kTapHoldSeconds},
        {"1 press A\n3 release", 3},
        {"1 tap A\n2 drag A to B over 3\n4 back", 5},
        {"1 drag A to B over 0.5\n4 back", 4},
        {"1 press A\n2 move B over 1.5", 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto parsed = headless::parseReplayScript(c.script, "r");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_DOUBLE_EQ(parsed.script.endTime(), c.end);
    }
}

TEST(ReplayScriptTest, LoadsFilesAndSaysWhenOneCannotBeRead) {
    engine::testkit::TempDir dir;
    engine::testkit::writeTextFile(dir / "good.txt", "0.5 tap Button\n1 back\n");
    const auto good = headless::loadReplayScript(dir / "good.txt");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.script.actions.size(), 2u);

    engine::testkit::writeTextFile(dir / "bad.txt", "0.5 tap Button\nwhenever back\n");
    // The parser gets the full path as its file name, so an error from a file reads the same as
    // one from a string.
    EXPECT_EQ(headless::loadReplayScript(dir / "bad.txt").error,
              (dir / "bad.txt").string() + ":2: bad time \"whenever\" (a line is \"SECONDS ACTION\")");

    // A folder exists but can't be read as a script, so it must fail with the same opening words
    // as a missing file.
    for (const auto& path : {dir / "missing.txt", dir.path()}) {
        const auto failed = headless::loadReplayScript(path);
        EXPECT_FALSE(failed.ok());
        // Finding the text at position 0 is a prefix check. The reason after it differs between
        // the two paths and is left open.
        EXPECT_EQ(failed.error.rfind(path.string() + ": cannot read the replay file: ", 0), 0u) << failed.error;
    }
}

}  // namespace
