#include "childplay/ChildPlayRun.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "ads/ConsumeAbleAds.h"
#include "childplay/GrowingReplay.h"
#include "childplay/SceneLook.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/dg.h"
#include "headless/HeadlessBackend.h"
#include "hub/LevelSelection.h"
#include "hub/TableDustTrigger.h"
#include "levels/LevelFrame.h"
#include "platform/Engine.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/scene/Object.h"
#include "platform/services/PrefStore.h"
#include "run/HeadlessOptions.h"
#include "run/HeadlessRunner.h"

namespace childplay {

namespace {

constexpr const char* kHall = "Selection";
// A back key in the hall leads there; its play button leads back.
constexpr const char* kMenu = "MainMenu";
constexpr int kDishCoins = game::level::kDishCoins;
constexpr int kWipeCoins = game::TableDustTrigger::kCleanTableCoins;
// A child's tap may start the hall's video; it pays this, once each.
constexpr int kVideoCoins = game::ConsumeAbleAds::kVideoCoins;
// The longest random stretch, and how long the proper steps may take after it.
constexpr double kLongestStretch = 40;
constexpr double kStepsAllowed = 240;
// After the wipe, a while for anything paid twice to show.
constexpr double kSettleSeconds = 3;

// A drag's script line; the time is given in hundredths.
std::string dragLine(const std::string& from, const std::string& to, double over) {
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", over);
    return "drag " + from + " to " + to + " over " + seconds;
}

std::string kitchenOf(int dish) { return "Food" + std::to_string(dish); }

class ChildAndGrownUp {
public:
    ChildAndGrownUp(engine::Engine& eng, const Case& c) : m_eng(eng), m_case(c), m_rng(c.seed * 7919 + c.dish) {
        m_startCoins = coins();
    }

    // Between frames: says what the hands do next, when they are free.
    void decide(double now) {
        if (now < std::max(m_freeAt, m_script.busyUntil())) return;
        const std::string scene = m_eng.sceneName();
        if (m_eng.overlay().showing()) {
            // A house video a child's tap started, or the grown-ups' question: a grown-up ends it.
            m_script.add(now, "video finish");
            waitFor(now, 1);
        } else if (scene == kHall)
            hallSteps(now);
        else if (scene == kitchenOf(m_case.dish) && now < m_stretchEnds)
            childsTouch(now);
        else if (scene.starts_with("Food"))
            kitchenSteps(now);
        else if (scene == kMenu)
            menuSteps(now);
        else
            waitFor(now, 0.5);
    }

    // After each frame: follows the scenes, the coins and what moves.
    void observe(double now) {
        const std::string scene = m_eng.sceneName();
        if (now < m_stretchEnds) noteWhatMoves();
        if (scene != m_scene) {
            if (m_scene.starts_with("Food")) leaveKitchen();
            if (scene == kitchenOf(m_case.dish) && !m_stretchChosen) {
                m_stretchChosen = true;
                m_stretchStarted = now;
                m_stretchEnds = now + std::uniform_real_distribution<double>(0, kLongestStretch)(m_rng);
            }
            if (scene.starts_with("Food")) m_entryCoins = coins();
            if (scene == kHall) m_hallCoins = coins();
            m_scene = scene;
        }
        if (scene == kHall && coins() != m_hallCoins) {
            const int paid = coins() - m_hallCoins;
            m_hallCoins = coins();
            if (paid == kVideoCoins) {
                ++m_videos;
            } else if (paid == kWipeCoins && !m_wiped) {
                m_wiped = true;
                m_wipedAt = now;
            } else {
                fail("the hall paid " + std::to_string(paid));
            }
        }
    }

    bool finished(double now) const { return !m_why.empty() || (m_wiped && now >= m_wipedAt + kSettleSeconds); }
    double deadline() const { return (m_stretchChosen ? m_stretchEnds : kLongestStretch) + kStepsAllowed; }

    Report report(double now) {
        Report r;
        r.seconds = now;
        r.script = m_script.text();
        if (m_why.empty() && !m_wiped) m_why = "the dish was not served and wiped within the time";
        if (m_why.empty()) {
            const int expected = m_startCoins + kDishCoins * m_paidVisits + kWipeCoins + kVideoCoins * m_videos;
            if (m_paidVisits == 0 || coins() != expected)
                m_why = "coins " + std::to_string(coins()) + ", expected " + std::to_string(expected);
        }
        r.served = m_why.empty();
        r.why = m_why;
        return r;
    }

    GrowingReplay& script() { return m_script; }

private:
    int coins() { return m_eng.prefs().getInt("TotalScore", 0); }
    void fail(const std::string& why) {
        if (m_why.empty()) m_why = why;
    }
    void waitFor(double now, double seconds) { m_freeAt = now + seconds; }

    void leaveKitchen() {
        const int paid = coins() - m_entryCoins;
        if (paid == kDishCoins)
            ++m_paidVisits;
        else if (paid != 0)
            fail("a kitchen visit paid " + std::to_string(paid));
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(m_rng)];
    }
    // One of them, as a script target; from must not be empty.
    std::string pickedPoint(const std::vector<Seen>& from) {
        const Seen& thing = pick(from);
        return pointText(thing.at.x, thing.at.y);
    }

    // Things that moved in the last frame: a child's finger goes to them.
    void noteWhatMoves() {
        m_moving.clear();
        std::map<std::uint32_t, engine::Vec2> seen;
        for (const Seen& thing : visibleColliders(m_eng)) {
            const std::uint32_t id = thing.object->id().index;
            const auto before = m_lastPlace.find(id);
            if (before != m_lastPlace.end() && (before->second.x != thing.at.x || before->second.y != thing.at.y))
                m_moving.push_back(thing);
            seen[id] = thing.at;
        }
        m_lastPlace = std::move(seen);
    }
    std::string movingThingOr(std::string otherwise) { return m_moving.empty() ? otherwise : pickedPoint(m_moving); }

    std::string somewhere() {
        engine::Vec2 lo, hi;
        screenWorldBox(m_eng, lo, hi);
        // Nothing of the game lies in the screen's bottom twentieth, but a child taps there too.
        return pointText(uniform(lo.x, hi.x), uniform(lo.y, hi.y));
    }
    std::string anyThingOrSomewhere() {
        const std::vector<Seen> things = visibleColliders(m_eng);
        if (things.empty() || chance(0.3)) return somewhere();
        return pickedPoint(things);
    }

    void tap(double now, engine::Vec2 at, double thenWait) {
        m_script.add(now, "tap " + pointText(at.x, at.y));
        waitFor(now, thenWait);
    }
    void drag(double now, engine::Vec2 from, engine::Vec2 to, double over, double thenWait) {
        m_script.add(now, dragLine(pointText(from.x, from.y), pointText(to.x, to.y), over));
        waitFor(now, over + thenWait);
    }

    // A small child's touch: anything, anywhere, at any moment.
    void childsTouch(double now) {
        // A frame or two to see what moves.
        if (m_touches == 0 && m_moving.empty() && now < m_stretchStarted + 0.1) return waitFor(now, 1.0 / 60);
        const double gap = chance(0.2) ? uniform(0, 0.05) : uniform(0.05, 1.2);
        const double at = now + gap;
        const double roll = std::uniform_real_distribution<double>(0, 1)(m_rng);
        // The first touch often rests on what is still coming in.
        const bool restOnWhatComes = ++m_touches == 1 && !m_moving.empty() && chance(0.7);
        if (restOnWhatComes) {
            m_script.add(now, "press " + movingThingOr(""));
            m_script.add(now + uniform(1, 4), "release");
        } else if (roll < 0.25) {
            m_script.add(at, "tap " + somewhere());
        } else if (roll < 0.45) {
            m_script.add(at, "tap " + anyThingOrSomewhere());
        } else if (roll < 0.55) {
            const std::string where = anyThingOrSomewhere();
            m_script.add(at, "tap " + where);
            m_script.add(at + headless::kTapHoldSeconds + uniform(0.02, 0.15), "tap " + where);
        } else if (roll < 0.7) {
            // A finger rests on a thing, maybe while it moves or becomes draggable, and maybe wanders.
            const double lifted = at + uniform(0.3, 4);
            m_script.add(at, "press " + (chance(0.6) ? movingThingOr(anyThingOrSomewhere()) : anyThingOrSomewhere()));
            if (chance(0.5)) m_script.add((at + lifted) / 2, "move " + somewhere() + " over 0.5");
            m_script.add(lifted, "release");
        } else if (roll < 0.9) {
            const std::vector<Seen> carried = draggables(m_eng);
            const std::vector<Seen> targets = visibleDropTargets(m_eng);
            const std::string from = !carried.empty() && chance(0.6) ? pickedPoint(carried) : anyThingOrSomewhere();
            const std::string to = !targets.empty() && chance(0.5) ? pickedPoint(targets) : somewhere();
            m_script.add(at, dragLine(from, to, uniform(0.05, 1.0)));
        } else if (roll < 0.95) {
            m_script.add(at, "back");
            waitFor(at, 1);
            return;
        } else {
            waitFor(at, uniform(1, 5));
            return;
        }
        waitFor(at, 0);
    }

    // The proper steps of whatever kitchen shows: the bell, then what
    // pulses, then what can be carried, then any button, as a grown-up who
    // knows the game but not where the child left it.
    void kitchenSteps(double now) {
        const std::vector<Seen> buttons = tappables(m_eng);
        std::vector<Seen> bells, pulsing, others;
        for (const Seen& b : buttons) (isBell(*b.object) ? bells : offered(*b.object) ? pulsing : others).push_back(b);
        if (!bells.empty()) return tap(now, bells.front().at, 2);
        if (!pulsing.empty()) return tap(now, pick(pulsing).at, 1.2);
        if (const std::vector<Seen> carried = draggables(m_eng); !carried.empty()) {
            const Seen& thing = carried.front();
            std::vector<Seen> targets;
            for (const Seen& t : visibleDropTargets(m_eng))
                if (t.object != thing.object && !t.object->isChildOf(*thing.object)) targets.push_back(t);
            if (targets.empty()) targets = visibleColliders(m_eng);
            int& tried = m_dragsTried[thing.object->id().index];
            const Seen& target = targets[static_cast<std::size_t>(tried++) % targets.size()];
            return drag(now, thing.at, target.at, 0.6, 1.6);
        }
        if (!others.empty()) return tap(now, pick(others).at, 1.2);
        waitFor(now, 0.5);
    }

    // In the menu: a panel that shows is closed (never by leaving the game), then play.
    void menuSteps(double now) {
        const std::vector<Seen> buttons = tappables(m_eng);
        for (const char* name : {"Accept", "Stay", "Close", "Play"})
            for (const Seen& b : buttons)
                if (b.object->name() == name) return tap(now, b.at, 2.5);
        waitFor(now, 0.5);
    }

    // In the hall: the order of the dish's table, then the tray, then the wipe.
    void hallSteps(double now) {
        game::LevelSelection* hall = game::LevelSelection::instance.get();
        if (!hall || m_wiped) return waitFor(now, 0.5);
        if (hall->WatchAdsPop->activeInHierarchy()) {
            for (const Seen& b : tappables(m_eng, true))
                if (b.object->name() == "Close") return tap(now, b.at, 1);
        }
        engine::Object& sponge = *hall->DustCleaner;
        const auto* handle = sponge.findComponent<game::dg>();
        if (handle && handle->isActiveAndEnabled()) {
            // Rubs up over the dust to the bubble, as the sponge hops back down to the table after each.
            const auto from = middleOf(sponge);
            const engine::Vec3 bubble = hall->ThinkingBubble[m_case.dish]->position();
            if (from) return drag(now, *from, {bubble.x, bubble.y}, 0.3, 1.2);
        }
        const auto* trayButton = hall->Tray->findComponent<game::TapButton>();
        if (const auto tray = middleOf(*hall->Tray);
            tray && trayButton && trayButton->isActiveAndEnabled() && onScreen(m_eng, *tray))
            return tap(now, *tray, 1);
        if (game::GameManager::Instance().ActiveChars != 0) return waitFor(now, 0.5);

        engine::Object& bubble = *hall->ThinkingBubble[m_case.dish];
        const auto* bubbleButton = bubble.findComponent<game::TapButton>();
        const auto at = middleOf(bubble);
        if (!at || !bubbleButton || !bubbleButton->isActiveAndEnabled()) return waitFor(now, 0.5);
        if (onScreen(m_eng, *at)) return tap(now, *at, 0.3);
        // Along the hall: a swipe the other way brings it in, as long as it is far.
        engine::Vec2 lo, hi;
        screenWorldBox(m_eng, lo, hi);
        const float y = lo.y + (hi.y - lo.y) * 0.08f;
        const float middle = (lo.x + hi.x) / 2;
        const float half = std::min(std::abs(at->x - middle), (hi.x - lo.x) * 0.4f) / 2;
        const float way = at->x > middle ? -1.0f : 1.0f;
        drag(now, {middle - way * half, y}, {middle + way * half, y}, 0.3, 0.7);
    }

    engine::Engine& m_eng;
    Case m_case;
    std::mt19937_64 m_rng;
    GrowingReplay m_script;
    double m_freeAt = 0;
    std::string m_scene;
    bool m_stretchChosen = false;
    double m_stretchStarted = 0, m_stretchEnds = 0;
    int m_startCoins = 0, m_entryCoins = 0, m_hallCoins = 0, m_paidVisits = 0, m_videos = 0;
    bool m_wiped = false;
    double m_wipedAt = 0;
    std::map<std::uint32_t, int> m_dragsTried;
    std::map<std::uint32_t, engine::Vec2> m_lastPlace;
    std::vector<Seen> m_moving;
    int m_touches = 0;
    std::string m_why;
};

}  // namespace

std::string replayCommand(const Case& c, const std::string& file) {
    return "tinybistro --headless --scene " + std::string(kHall) + " --seed " + std::to_string(c.seed) +
           " --replay " + file + " --log";
}

Report playLikeAChild(const Case& c, const headless::GameSetup& game, std::FILE* scriptCopy) {
    const headless::CommandLine command = headless::parseCommandLine(
        {"--headless", "--scene", kHall, "--seed", std::to_string(c.seed), "--log"}, game.defaultContentDir);
    Report report;
    std::ostringstream out, err;
    headless::RunStage stage;
    stage.drive = [&](headless::HeadlessBackend& backend, headless::HeadlessRunner& runner, headless::ReplayPlayer*,
                      double) {
        ChildAndGrownUp hands(backend.engine(), c);
        hands.script().copyTo(scriptCopy);
        runner.setReplay(&hands.script().player());
        const double step = command.options.step;
        while (!hands.finished(runner.runTime()) && runner.runTime() < hands.deadline()) {
            hands.decide(runner.runTime());
            if (runner.runUntil(runner.runTime() + step) == 0) break;
            hands.observe(runner.runTime());
        }
        report = hands.report(runner.runTime());
        return headless::kExitDone;
    };
    const int code = headless::runHeadless(command.options, game, out, err, stage);
    if (code != headless::kExitDone && report.why.empty()) report.why = "the run ended with code " + std::to_string(code);
    if (!err.str().empty() && report.served) {
        report.served = false;
        report.why = "it wrote to the error stream: " + err.str();
    }
    // Scene content the game could not find is a fault of the shipped scenes, whatever the finger did.
    std::istringstream lines(out.str());
    for (std::string line; report.served && std::getline(lines, line);) {
        for (const char* sign : {"missing", "couldn't", "skipped", "no behaviour", "already has"}) {
            if (line.find(sign) != std::string::npos) {
                report.served = false;
                report.why = "the log says: " + line;
                break;
            }
        }
    }
    return report;
}

}  // namespace childplay
