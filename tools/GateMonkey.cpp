// tinybistro_gate_monkey [--showings N] [--seed S] [--most-per-thousand R]
//
// Plays at the grown-ups gate as a child would who cannot read: the main
// menu asks for a link, the gate shows, and random play goes at it until it
// lets go. Four kinds of play, N showings each (default 10,000): taps
// anywhere on the screen, taps on any of the gate's buttons, taps on the
// pad's keys only (never the close button), and always the first button. A
// showing ends when the gate passes, is closed, rests its time out, or after
// kTapsPerShowing taps with the back key. Prints the passes of each kind and
// exits 1 when any kind passes more often than R in a thousand showings
// (default 1).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/gate/LinkGate.h"
#include "platform/input/Input.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/overlay/StageButton.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/AppServices.h"
#include "platform/services/RecordingAppServices.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr double kRestStep = 0.5;
constexpr double kPopSeconds = 0.4;
constexpr int kTapsPerShowing = 60;
constexpr const char* kLink = "https://bistro.example/more-games";

enum class Play { Anywhere, AnyButton, KeysOnly, FirstButton };
struct Kind {
    Play play;
    const char* name;
};
constexpr Kind kKinds[] = {
    {Play::Anywhere, "taps anywhere"},
    {Play::AnyButton, "any button of the gate"},
    {Play::KeysOnly, "the pad's keys only"},
    {Play::FirstButton, "always the first button"},
};

struct Tally {
    long showings = 0, passes = 0, rests = 0, closes = 0, taps = 0;
};

// The screen points of the gate's buttons, the close button last.
std::vector<engine::Vec2> buttonPoints(engine::Engine& overlay) {
    std::vector<engine::Vec2> keys;
    std::vector<engine::Vec2> close;
    overlay.scene().forEachObject([&](engine::Object& o) {
        const auto* button = o.findComponent<engine::StageButton>();
        if (!button || !o.activeInHierarchy()) return;
        const engine::Vec3 at = overlay.mainCamera()->worldToScreenPoint(o.position());
        (button->message == "close" ? close : keys).push_back({at.x, at.y});
    });
    keys.insert(keys.end(), close.begin(), close.end());
    return keys;
}

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : m_random(seed), m_game(engine::Engine::Config{seed}) {
        m_game.setSceneSource(&m_scenes);
        auto app = std::make_unique<engine::RecordingAppServices>();
        m_links = app.get();
        m_game.setApp(std::move(app));
        if (!m_game.loadSceneNow("MainMenu")) std::exit(2);
        m_game.step(kFrame);
    }

    void showing(Play play, Tally& tally) {
        ++tally.showings;
        const std::size_t opened = m_links->openedUrls().size();
        if (!m_game.app().openUrl(kLink)) {
            std::fprintf(stderr, "the gate did not show\n");
            std::exit(2);
        }
        // Past the pop-in, where the buttons stand still.
        for (double t = 0; t < kPopSeconds; t += kFrame) m_game.step(kFrame);
        const std::vector<engine::Vec2> buttons = buttonPoints(*m_game.overlay().engine());
        bool rested = false;
        for (int tap = 0; tap < kTapsPerShowing && m_game.linkGate().showing(); ++tap) {
            if (m_game.linkGate().gate()->isResting()) {
                rested = true;
                // Nothing to tap: the child waits the rest out.
                while (m_game.linkGate().showing()) m_game.step(kRestStep);
                break;
            }
            const engine::Vec2 at = pick(play, buttons);
            m_game.input().touchDown(0, at);
            m_game.step(kFrame);
            m_game.input().touchUp(0, at);
            m_game.step(kFrame);
            ++tally.taps;
        }
        if (m_game.linkGate().showing()) {
            m_game.input().backKey();
            m_game.step(kFrame);
            m_game.step(kFrame);
        }
        if (m_game.linkGate().showing()) {
            std::fprintf(stderr, "the gate did not leave with the back key\n");
            std::exit(2);
        }
        if (m_links->openedUrls().size() > opened)
            ++tally.passes;
        else if (rested)
            ++tally.rests;
        else
            ++tally.closes;
    }

private:
    engine::Vec2 pick(Play play, const std::vector<engine::Vec2>& buttons) {
        const engine::Vec2 screen = m_game.screenSize();
        switch (play) {
            case Play::Anywhere:
                return {std::uniform_real_distribution<float>(0, screen.x)(m_random),
                        std::uniform_real_distribution<float>(0, screen.y)(m_random)};
            case Play::AnyButton:
                return buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_random)];
            case Play::KeysOnly:
                return buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 2)(m_random)];
            case Play::FirstButton:
                return buttons.front();
        }
        return {};
    }

    std::mt19937_64 m_random;
    engine::JsonSceneSource m_scenes{std::string(TB_CONTENT_DIR) + "/scenes"};
    engine::Engine m_game;
    engine::RecordingAppServices* m_links = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    long showings = 10000;
    std::uint64_t seed = 1;
    double mostPerThousand = 1;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--showings") && hasValue)
            showings = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--most-per-thousand") && hasValue)
            mostPerThousand = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: tinybistro_gate_monkey [--showings N] [--seed S] [--most-per-thousand R]\n");
            return 2;
        }
    }
    bool ok = true;
    for (const Kind& kind : kKinds) {
        Monkey monkey(seed);
        Tally tally;
        for (long s = 0; s < showings; ++s) monkey.showing(kind.play, tally);
        const double perThousand = 1000.0 * static_cast<double>(tally.passes) / static_cast<double>(tally.showings);
        const bool within = perThousand <= mostPerThousand;
        ok = ok && within;
        std::printf("%-26s %ld showings, %ld taps: %ld passed (%.3f in 1,000), %ld rested, %ld closed or left%s\n",
                    kind.name, tally.showings, tally.taps, tally.passes, perThousand, tally.rests, tally.closes,
                    within ? "" : "  TOO MANY");
        std::fflush(stdout);
    }
    std::printf("gate monkey: %s\n", ok ? "every kind of play within the limit" : "FAILED");
    return ok ? 0 : 1;
}
