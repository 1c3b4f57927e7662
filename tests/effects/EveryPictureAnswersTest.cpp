// Every thing a child sees in the shipped scenes answers a tap with motion
// and a sound: each picture on the screen is tapped where it lies on top, in
// a game of its own, and compared with the same game left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/TouchAnswer.h"
#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TouchTestKit.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayScript.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr int kHeldFrames = 3;
constexpr int kWatchedFrames = 24;

struct Game {
    engine::testkit::LogCapture log;
    engine::JsonSceneSource source{fs::path(TB_CONTENT_DIR) / "scenes"};
    engine::Engine eng;

    // The scene after seconds, the prelude's steps (a replay script) taken on the way.
    Game(const char* scene, double seconds, const char* prelude) {
        game::GameManager::Instance().ActiveChars = 0;
        eng.setSceneSource(&source);
        std::vector<std::string> scenes = game::buildOrder();
        scenes.push_back("HouseVideo");
        eng.setBuildList(scenes);
        eng.setScreenSize({1280, 720});
        loaded = eng.loadSceneNow(scene);
        const headless::ReplayParse parsed = headless::parseReplayScript(prelude, "prelude");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        headless::ReplayPlayer player(parsed.script);
        for (double t = 0; t < seconds; t += kFrame) {
            player.feed(eng, t);
            eng.step(kFrame);
        }
    }
    bool loaded = false;
};

struct Pose {
    bool there = false;
    Vec3 position, scale, rotation;
};

bool same(const Pose& a, const Pose& b) {
    const auto near = [](Vec3 p, Vec3 q) {
        return std::abs(p.x - q.x) < 1e-4f && std::abs(p.y - q.y) < 1e-4f && std::abs(p.z - q.z) < 1e-4f;
    };
    return a.there == b.there &&
           (!a.there || (near(a.position, b.position) && near(a.scale, b.scale) && near(a.rotation, b.rotation)));
}

// The object and its parents, as the scene walk numbers them.
std::vector<int> chainOf(const engine::Object& object, const std::vector<engine::Object*>& walk) {
    std::vector<int> chain;
    for (const engine::Object* o = &object; o; o = o->parentPtr())
        chain.push_back(static_cast<int>(std::find(walk.begin(), walk.end(), o) - walk.begin()));
    return chain;
}

std::vector<engine::ObjectRef> walkOf(engine::Engine& eng) {
    std::vector<engine::ObjectRef> walk;
    eng.scene().forEachObject([&](engine::Object& o) { walk.emplace_back(&o); });
    return walk;
}

// The poses of the chain over the frames of a tap (or of no tap), and the sounds started meanwhile.
struct Watched {
    std::vector<std::vector<Pose>> frames;
    std::size_t sounds = 0;
};

// In a game of its own: objects are found through the one engine alive.
Watched watch(const char* scene, double seconds, const char* prelude, const std::vector<int>& chain,
              const Vec2* tapAt) {
    Game g(scene, seconds, prelude);
    const std::vector<engine::ObjectRef> walk = walkOf(g.eng);
    const std::size_t soundsBefore = game::testing::playedClips(g.eng).size();
    Watched w;
    for (int frame = 0; frame < kHeldFrames + kWatchedFrames; ++frame) {
        if (tapAt && frame == 0) g.eng.input().touchDown(0, *tapAt);
        if (tapAt && frame == kHeldFrames) g.eng.input().touchUp(0, *tapAt);
        g.eng.step(kFrame);
        std::vector<Pose> poses;
        for (int i : chain) {
            const engine::Object* o = walk[static_cast<std::size_t>(i)].get();
            poses.push_back(o ? Pose{true, o->localPosition(), o->localScale(), o->localEulerAngles()} : Pose{});
        }
        w.frames.push_back(poses);
    }
    w.sounds = game::testing::playedClips(g.eng).size() - soundsBefore;
    return w;
}

struct Target {
    std::string path;
    Vec2 at;
    std::vector<int> chain;
};

// Every picture on the screen with a point where it lies on top (clear of the bottom edge).
std::vector<Target> targetsOf(Game& g) {
    std::vector<Target> targets;
    std::vector<engine::Object*> walk;
    g.eng.scene().forEachObject([&](engine::Object& o) { walk.push_back(&o); });
    engine::DrawList list;
    list.collect(g.eng.scene());
    const engine::Camera& camera = *g.eng.mainCamera();
    const Vec2 screen = g.eng.screenSize();
    for (const engine::Drawable& item : list.items()) {
        const auto shown = engine::shownPicture(item);
        if (!shown || !shown->drawn) continue;
        const engine::Object& o = *shown->object;
        if (std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.path == o.path(); }))
            continue;
        // Points across the picture, from the middle out.
        const float steps[] = {0, -0.3f, 0.3f, -0.15f, 0.15f, -0.42f, 0.42f};
        bool found = false;
        for (float fy : steps) {
            for (float fx : steps) {
                const Vec3 world = o.transformPoint({shown->size.x * fx, shown->size.y * fy, 0});
                const Vec3 p = camera.worldToScreenPoint(world);
                const Vec2 at{p.x, p.y};
                if (at.x < 1 || at.x > screen.x - 1 || at.y < screen.y * 0.06f || at.y > screen.y - 1) continue;
                if (game::TouchAnswer::pictureAt(g.eng, at) != &o) continue;
                // A button's face may be a picture of its own over the button.
                std::vector<int> chain = chainOf(o, walk);
                const auto hits = g.eng.physics().raycastAll(camera.screenPointToRay(at), 1e8f);
                if (!hits.empty())
                    for (int i : chainOf(*hits.front().object, walk))
                        if (std::find(chain.begin(), chain.end(), i) == chain.end()) chain.push_back(i);
                targets.push_back({o.path(), at, chain});
                found = true;
                break;
            }
            if (found) break;
        }
    }
    return targets;
}

TEST(EveryPictureAnswersTest, EveryPictureOnTheScreenAnswersATapWithMotionAndASound) {
    struct Moment {
        const char* scene;
        double seconds;
        const char* prelude = "";
    };
    // The kitchens as they open, their first things at rest (the grid up,
    // the switches not yet on); the hall, the splash, the menu with its
    // privacy panel over it, and the house video; then each kitchen a few
    // steps on, with its spent switches and buttons, the dish waiting for
    // its next turn and the plates and trays that came in.
    const Moment moments[] = {
        {"Food1", 6.5}, {"Food2", 3.0}, {"Food3", 4.0}, {"Food4", 6.0}, {"Food5", 6.0},
        {"Food6", 3.0}, {"Selection", 2.0}, {"Splash", 1.5}, {"MainMenu", 2.0}, {"HouseVideo", 5.0},
        {"Food1", 14.5, "5 tap Food1.Grid/1\n10.5 tap btnon\n"},
        {"Food2", 26.5, "3 drag Milk to Food2.ObjJug over 0.6\n13.5 tap Food2.Grid/2\n18 tap btnoff\n"},
        {"Food3", 14.0,
         "2.5 tap \"Food Buttons/Bun Button\"\n3.5 tap \"Food Buttons/Patty Button\"\n"
         "4.5 tap \"Food Buttons/Cheese Button\"\n5.5 tap \"Food Buttons/Salad Button\"\n"
         "6.5 tap \"Food Buttons/Tomato Button\"\n7.5 tap \"Food Buttons/Top Bun Button\"\n"},
        {"Food4", 19.5, "5 tap Food4.Grid/2\n10 tap stove-button-on\n"},
        {"Food5", 11.0,
         "3 tap Food5.FoodBtnParent/0\n3.8 tap Food5.FoodBtnParent/1\n4.6 tap Food5.FoodBtnParent/2\n"
         "5.4 tap Food5.FoodBtnParent/3\n6.2 tap Food5.FoodBtnParent/4\n7 tap Food5.FoodBtnParent/5\n"},
        {"Food6", 19.0, "2 drag Food6.ObjJug to Food6.ObjPan over 0.6\n10 tap stove-button-on\n"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.scene) + " at " + std::to_string(m.seconds) + " s");
        std::vector<Target> targets;
        {
            Game probe(m.scene, m.seconds, m.prelude);
            ASSERT_TRUE(probe.loaded);
            targets = targetsOf(probe);
        }
        EXPECT_GE(targets.size(), 3u) << "pictures to tap";
        for (const Target& t : targets) {
            SCOPED_TRACE(t.path);
            const Watched left = watch(m.scene, m.seconds, m.prelude, t.chain, nullptr);
            const Watched answer = watch(m.scene, m.seconds, m.prelude, t.chain, &t.at);
            bool moved = false;
            for (std::size_t f = 0; f < answer.frames.size() && !moved; ++f)
                for (std::size_t k = 0; k < answer.frames[f].size() && !moved; ++k)
                    moved = !same(answer.frames[f][k], left.frames[f][k]);
            EXPECT_TRUE(moved) << "motion";
            EXPECT_GT(answer.sounds, left.sounds) << "a sound";
        }
    }
    game::GameManager::Instance().ActiveChars = 0;
}

}  // namespace
