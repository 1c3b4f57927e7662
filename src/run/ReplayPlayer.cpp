/*
 * Turns timed script actions into touches, back keys, dumps and video steps on a running engine.
 * Each feed call loops over what is due, either ending the running gesture or starting the next
 * action, whichever comes first, and then moves a dragged finger one step along its line. One
 * gesture state and one last finger position are shared by all of this, so touches go down, move
 * and lift through a few small helpers that keep both in step with what the input queue was told.
 * An action that can't be carried out is logged with its script line and skipped, and the run goes
 * on.
 */
#include "run/ReplayPlayer.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "run/NumberText.h"
#include "run/ObjectDump.h"
#include "run/TargetResolver.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/services/LogText.h"
#include "platform/video/VideoNetworks.h"

namespace headless {

namespace {

// Run times are products of the step; an action at 1.0 is due at 0.99999999.
constexpr double kTimeSlack = 1e-9;
// The one finger id used for down, move and up, so the input sees them as a single touch.
constexpr int kFinger = 0;

// t runs from 0 at a to 1 at b; the caller clamps it.
engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, double t) {
    const auto f = static_cast<float>(t);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

const char* actionName(ReplayAction::Kind kind) {
    switch (kind) {
        case ReplayAction::Kind::Tap:
            return "tap";
        case ReplayAction::Kind::Press:
            return "press";
        case ReplayAction::Kind::Release:
            return "release";
        case ReplayAction::Kind::Drag:
            return "drag";
        case ReplayAction::Kind::Move:
            return "move";
        case ReplayAction::Kind::Back:
            return "back";
        case ReplayAction::Kind::Dump:
            return "dump";
        case ReplayAction::Kind::Video:
            return "video";
    }
    return "?";
}

const char* videoStepName(ReplayAction::VideoStep step) {
    switch (step) {
        case ReplayAction::VideoStep::Finish:
            return "video finish";
        case ReplayAction::VideoStep::Close:
            return "video close";
        case ReplayAction::VideoStep::Skip:
            return "video skip";
    }
    return "video ?";
}

void say(const std::string& text) { engine::debugLog().write("replay: " + text); }

}  // namespace

// The dump's lines, each as a log line of its own, so they stand in time
// among the others; within kMaxReplayDumpLines for the whole run.
void ReplayPlayer::logDump(const engine::Scene& scene, const ReplayAction& action) {
    // The count spans all dumps of the run, so once it has gone over the limit later dumps cost
    // nothing and repeat no notice.
    if (m_dumpLines >= m_maxDumpLines) return;
    std::ostringstream lines;
    dumpScene(scene, lines);
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);) {
        // The header line counts too. With a limit of 3, a dump of five lines logs three, and the
        // fourth puts the notice in its place.
        if (++m_dumpLines > m_maxDumpLines) {
            say("line " + std::to_string(action.line) + ": this run has logged " + std::to_string(m_maxDumpLines) +
                " dump lines, the most a run may; this dump and the later ones are cut");
            return;
        }
        engine::debugLog().write("dump: " + line);
    }
}

namespace {

void sayOnLine(const ReplayAction& action, const std::string& text) {
    say("line " + std::to_string(action.line) + ": " + text);
}

// A script may hold any bytes; a log line stays one readable line.
std::string shown(const ReplayTarget& target) { return engine::logSafe(target.text); }

std::string aimedAt(const ReplayTarget& target, engine::Vec3 world) {
    return shown(target) + " at " + pointText(engine::Vec2{world.x, world.y});
}

}  // namespace

// Infinity for a press or no gesture: neither ends by itself, so the comparison in feed never
// finds them due. A press lasts until a release, a move or another action that needs the finger.
double ReplayPlayer::gestureEnd() const {
    return m_gesture == Gesture::Tap || m_gesture == Gesture::Drag || m_gesture == Gesture::Move
               ? m_endsAt
               : std::numeric_limits<double>::infinity();
}

void ReplayPlayer::feed(engine::Engine& engine, double now) {
    m_startedThisFeed = false;
    const double until = now + kTimeSlack;
    while (true) {
        const double gestureDue = gestureEnd();
        // Relies on the actions being in time order, as only the next one is looked at.
        const bool actionDue = m_next < m_script.actions.size() && m_script.actions[m_next].time <= until;
        // A tap or drag that is over lifts before an action due at the same time.
        if (gestureDue <= until && (!actionDue || gestureDue <= m_script.actions[m_next].time)) {
            // A drag at 1.0 over 0.5 s and a tap at 1.5 are both due at 1.5: the drag arrives and
            // lifts first, so the tap finds the finger free. Were the tap at 1.4, it would start
            // first and cut the drag short.
            finishGesture(engine);
        } else if (actionDue) {
            // The index advances before the action runs, so one that is skipped is not tried again
            // on the next feed.
            start(engine, m_script.actions[m_next++]);
        } else {
            break;
        }
    }
    // A drag moves once a frame, from the frame after it went down; a move from the frame after it was due.
    if ((m_gesture == Gesture::Drag || m_gesture == Gesture::Move) && !m_startedThisFeed) {
        // The loop above has ended any gesture due by now, so m_endsAt still lies ahead and the
        // divisor is above zero. For a drag at 1.0 over 0.5 s, a feed at 1.25 gives t = 0.5,
        // halfway.
        const double t = std::clamp((now - m_startedAt) / (m_endsAt - m_startedAt), 0.0, 1.0);
        moveTo(engine, lerp(m_from, m_to, t));
    }
}

// Finds the target as it stands at this moment, first in the world and then on the screen. Either
// step can fail, in which case the reason is logged here and the caller only has to return.
std::optional<ReplayPlayer::Aim> ReplayPlayer::aim(engine::Engine& engine, const ReplayAction& action,
                                                   const ReplayTarget& target) const {
    const TargetResolver resolver(engine);
    const auto world = resolver.worldPoint(target);
    if (!world) {
        sayOnLine(action, "no target \"" + shown(target) + "\", " + actionName(action.kind) + " skipped");
        return std::nullopt;
    }
    const auto screen = resolver.screenPointOf(*world);
    if (!screen) {
        sayOnLine(action,
                  std::string("no main camera, ") + actionName(action.kind) + " of \"" + shown(target) + "\" skipped");
        return std::nullopt;
    }
    return Aim{*world, *screen};
}

void ReplayPlayer::start(engine::Engine& engine, const ReplayAction& action) {
    using Kind = ReplayAction::Kind;
    switch (action.kind) {
        case Kind::Back:
            say("back");
            engine.input().backKey();
            return;
        case Kind::Dump:
            say("dump");
            logDump(engine.scene(), action);
            return;
        case Kind::Release:
            if (m_gesture == Gesture::None) {
                sayOnLine(action, "no finger is down, release skipped");
                return;
            }
            say("release");
            lift(engine);
            return;
        case Kind::Video:
            playVideoStep(engine, action);
            return;
        case Kind::Move:
            startMove(engine, action);
            return;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Drag:
            break;
    }
    // Both ends are resolved before the finger is touched, so an action with a missing target
    // leaves a held finger where it is. The drag's end is fixed here too: it does not follow a
    // target that moves later.
    const auto from = aim(engine, action, action.target);
    if (!from) return;
    std::optional<Aim> to;
    if (action.kind == Kind::Drag) {
        to = aim(engine, action, action.to);
        if (!to) return;
    }
    liftIfDown(engine, action);
    std::string line = std::string(actionName(action.kind)) + " " + aimedAt(action.target, from->world);
    if (to) line += " to " + aimedAt(action.to, to->world) + " over " + secondsText(action.duration) + " s";
    say(line);
    if (to) {
        m_from = from->screen;
        m_to = to->screen;
    }
    putDown(engine, action, from->screen);
}

void ReplayPlayer::playVideoStep(engine::Engine& engine, const ReplayAction& action) {
    using Step = ReplayAction::VideoStep;
    const std::string name = videoStepName(action.video);
    engine::HouseVideoStage& stage = engine.videos().stage();
    engine::HouseVideoPlayer* video = stage.player();
    if (!video) {
        sayOnLine(action, "no video is showing, " + name + " skipped");
        return;
    }
    // Finishing acts on the player directly and needs no finger, so a held one stays down.
    if (action.video == Step::Finish) {
        say(name);
        video->playToEnd();
        return;
    }
    const bool wantsSkip = action.video == Step::Skip;
    // The step must match the button on show: skip wants a skip button, close wants any other
    // kind. A mismatch is skipped instead of tapping the wrong button.
    if (wantsSkip != (video->buttonKind() == engine::VideoButton::Skip)) {
        sayOnLine(action, std::string("the video has a ") + (wantsSkip ? "close" : "skip") + " button, not a " +
                              (wantsSkip ? "skip" : "close") + " button, " + name + " skipped");
        return;
    }
    const auto point = stage.buttonPoint();
    // The button's point belongs to the video's own engine, so that engine's camera has to project
    // it; the touch itself goes through the engine passed in.
    const auto screen = point ? TargetResolver(*stage.videoEngine()).screenPointOf(*point) : std::nullopt;
    if (!screen) {
        sayOnLine(action, "the video's button is not showing yet, " + name + " skipped");
        return;
    }
    liftIfDown(engine, action);
    say(name + " at " + pointText(engine::Vec2{point->x, point->y}));
    putDown(engine, action, *screen);
}

// Callers lift a held finger first. A drag must also have m_from and m_to set, since only the
// times and the gesture are filled in here.
void ReplayPlayer::putDown(engine::Engine& engine, const ReplayAction& action, engine::Vec2 screen) {
    using Kind = ReplayAction::Kind;
    engine.input().touchDown(kFinger, screen);
    m_position = screen;
    // Counted from the scripted time, not from the feed that noticed it, so frame length does not
    // push the end back.
    m_startedAt = action.time;
    m_startedThisFeed = true;
    m_endsAt = action.endTime();
    switch (action.kind) {
        case Kind::Tap:
        case Kind::Video:
            m_gesture = Gesture::Tap;
            break;
        case Kind::Drag:
            m_gesture = Gesture::Drag;
            break;
        default:
            m_gesture = Gesture::Press;
            break;
    }
}

void ReplayPlayer::liftIfDown(engine::Engine& engine, const ReplayAction& action) {
    if (m_gesture == Gesture::None) return;
    sayOnLine(action, "the finger was still down, lifted first");
    lift(engine);
}

// Takes over a finger held by a press. A move at 1.0 over 0.5 s is a press again once it arrives,
// so another move at 1.5 is accepted, while one at 1.4 finds the first still running and is
// skipped.
void ReplayPlayer::startMove(engine::Engine& engine, const ReplayAction& action) {
    if (m_gesture != Gesture::Press) {
        sayOnLine(action, "no finger is held down (press first), move skipped");
        return;
    }
    const auto to = aim(engine, action, action.target);
    if (!to) return;
    say("move " + aimedAt(action.target, to->world) + " over " + secondsText(action.duration) + " s");
    m_gesture = Gesture::Move;
    m_startedAt = action.time;
    m_startedThisFeed = true;
    m_endsAt = action.endTime();
    // Starts from the last position sent, so the finger does not jump.
    m_from = m_position;
    m_to = to->screen;
}

void ReplayPlayer::finishGesture(engine::Engine& engine) {
    // Frames rarely fall exactly on the end, so the exact end point is sent before the finger
    // lifts or rests.
    if (m_gesture == Gesture::Drag || m_gesture == Gesture::Move) moveTo(engine, m_to);
    if (m_gesture == Gesture::Move) {
        // Arrived and still down, as after a press.
        m_gesture = Gesture::Press;
        return;
    }
    lift(engine);
}

void ReplayPlayer::lift(engine::Engine& engine) {
    // Lifts at the last position sent, so a drag cut short ends where it had got to and not at its
    // target.
    engine.input().touchUp(kFinger, m_position);
    m_gesture = Gesture::None;
}

void ReplayPlayer::moveTo(engine::Engine& engine, engine::Vec2 position) {
    engine.input().touchMove(kFinger, position);
    m_position = position;
}

}  // namespace headless
