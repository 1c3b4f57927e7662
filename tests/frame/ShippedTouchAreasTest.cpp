// Every touch area of the shipped scenes fits a small finger on a phone held
// sideways: at least 87 pixels (9 mm on a 6-inch screen) each way at
// 1280 x 720, also at the small end of a pulse, and nothing the child taps
// lies in the bottom 5 % of the screen, where a resting hand touches. And
// every kitchen's switch, which works once, looks off the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kSmallestTouchPixels = 87;
constexpr float kRestingHandShare = 0.05f;
// SimpleScale pulses a thing down to this scale.
constexpr float kPulseLow = 0.8f;

struct ScreenBox {
    float left, bottom, width, height;
};

ScreenBox onScreen(engine::Engine& eng, const engine::Collider& collider) {
    const engine::Bounds b = collider.worldBounds();
    const engine::Camera& camera = *eng.mainCamera();
    const engine::Vec3 low = camera.worldToScreenPoint(b.min), high = camera.worldToScreenPoint(b.max);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

struct SceneTouches {
    const char* scene;
    // Things the level makes draggable or pulsing as it goes (their own picture and place are the scene's).
    std::vector<const char*> dragged;
    std::set<std::string> pulsing;
    // Things that come onto the screen later, checked where they arrive by the play-through tests.
    std::set<std::string> arriving;
    // Things that grow in from nothing to their full size.
    std::set<std::string> growing;
    float grownScale = 1;
};

// Paths "<parent>/<prefix>1" .. "<parent>/<prefix>count".
std::set<std::string> numbered(const std::string& parent, const std::string& prefix, int count) {
    std::set<std::string> paths;
    for (int k = 1; k <= count; ++k) paths.insert(parent + "/" + prefix + std::to_string(k));
    return paths;
}

std::set<std::string> joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The shipped scene as the hall opens it, on a 1280 x 720 screen.
bool openShipped(engine::Engine& eng, engine::JsonSceneSource& source, const char* scene) {
    game::GameManager::Instance().ActiveChars = 0;
    eng.setSceneSource(&source);
    eng.setBuildList(game::buildOrder());
    eng.setScreenSize({1280, 720});
    return eng.loadSceneNow(scene);
}

TEST(ShippedTouchAreasTest, EveryTouchAreaFitsAChildsFingerAndKeepsClearOfTheBottomEdge) {
    const SceneTouches scenes[] = {
        {"MainMenu", {}, {}, {}, {}},
        {"Selection", {"Service/Sponge"}, {}, {"Service/Tray"}, {}},
        {"Food1",
         {"Kettle", "Tea Bag", "Cup"},
         {"btnon", "Tea Bag", "Cup"},
         {"Kettle", "Cup", "Bell Spot/BellParent", "Grid/Cup 1", "Grid/Cup 2", "Grid/Cup 3", "Grid/Cup 4", "Grid/Cup 5",
          "Grid/Cup 6"},
         {"Grid/Cup 1", "Grid/Cup 2", "Grid/Cup 3", "Grid/Cup 4", "Grid/Cup 5", "Grid/Cup 6"}},
        {"Food2",
         {"Milk", "Jug"},
         {"btnoff", "Jug"},
         joined({"Milk", "Jug", "Glass", "Bell Spot/BellParent"}, numbered("Grid", "Fruit ", 5)),
         numbered("Grid", "Fruit ", 5)},
        {"Food3",
         {},
         {},
         joined({"Bell Spot/BellParent"}, numbered("Grid", "Bottle ", 7)),
         joined(numbered("Grid", "Bottle ", 7),
                {"Food Buttons/Bun Button", "Food Buttons/Patty Button", "Food Buttons/Cheese Button",
                 "Food Buttons/Salad Button", "Food Buttons/Tomato Button", "Food Buttons/Top Bun Button"})},
        {"Food4",
         {"Cooking Spot/Cooked Meat"},
         {"stove-button-on", "Cooked Meat"},
         joined({"Cooking Spot/Cooked Meat", "Bell Spot/BellParent"}, numbered("Grid", "Meat ", 7)),
         numbered("Grid", "Meat ", 7)},
        {"Food5",
         {"Pizza"},
         {"Pizza"},
         {"Pizza", "Bell Spot/BellParent"},
         {"Food Buttons/Sauce Button", "Food Buttons/Cheese Button", "Food Buttons/Pepperoni Button",
          "Food Buttons/Mushrooms Button", "Food Buttons/Olives Button", "Food Buttons/Basil Button"}},
        {"Food6",
         {"Jug", "Cooked Pasta"},
         {"stove-button-on", "Jug", "Cooked Pasta"},
         joined({"Jug", "Cooked Pasta", "Bell Spot/BellParent"}, numbered("Grid", "Sauce ", 7)),
         numbered("Grid", "Sauce ", 7),
         0.78757f},
    };
    engine::JsonSceneSource source{fs::path(TB_CONTENT_DIR) / "scenes"};
    for (const SceneTouches& s : scenes) {
        SCOPED_TRACE(s.scene);
        engine::Engine eng;
        ASSERT_TRUE(openShipped(eng, source, s.scene));

        std::vector<engine::Object*> touched;
        eng.scene().forEachObject([&](engine::Object& o) {
            if (o.findComponent<game::TapButton>()) touched.push_back(&o);
        });
        for (const char* name : s.dragged) touched.push_back(eng.scene().findAny(name).get());
        ASSERT_FALSE(touched.empty());

        for (engine::Object* o : touched) {
            ASSERT_NE(o, nullptr);
            const std::string path = o->path();
            SCOPED_TRACE(path);
            const auto* collider = o->findComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr) << "a touch area of its own";
            if (s.growing.count(path)) o->setLocalScale({s.grownScale, s.grownScale, 1});
            const ScreenBox box = onScreen(eng, *collider);
            const float least = s.pulsing.count(o->name()) ? kPulseLow : 1.0f;
            EXPECT_GE(box.width * least, kSmallestTouchPixels);
            EXPECT_GE(box.height * least, kSmallestTouchPixels);
            // Where it stands now, if that is on the screen.
            if (!s.arriving.count(path) && box.bottom < 720 && box.bottom + box.height > 0) {
                EXPECT_GE(box.bottom, 720 * kRestingHandShare) << "its bottom edge";
            }
        }
    }
    game::GameManager::Instance().ActiveChars = 0;
}

// A switch that works once shows greyed while its tap is off, before its
// turn and once it is spent, in every kitchen as at the tea kettle.
TEST(ShippedTouchAreasTest, EveryKitchenSwitchShowsGreyedWhileItsTapIsOff) {
    struct Switch {
        const char* scene;
        const char* name;
    };
    const Switch switches[] = {
        {"Food1", "btnon"}, {"Food2", "btnoff"}, {"Food4", "stove-button-on"}, {"Food6", "stove-button-on"}};
    engine::JsonSceneSource source{fs::path(TB_CONTENT_DIR) / "scenes"};
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::string(s.scene) + " " + s.name);
        engine::Engine eng;
        ASSERT_TRUE(openShipped(eng, source, s.scene));
        const engine::ObjectRef found = eng.scene().findAny(s.name);
        ASSERT_TRUE(found);
        auto* button = found->findComponent<game::TapButton>();
        const auto* sprite = found->findComponent<engine::Sprite>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(button->dimWhenOff);
        ASSERT_FALSE(button->enabled()) << "not its turn yet";
        EXPECT_LT(sprite->getColor().r, 0.9f) << "greyed";
        button->setEnabled(true);
        EXPECT_EQ(sprite->getColor().r, 1.0f) << "lit when it may be tapped";
        button->setEnabled(false);
        EXPECT_LT(sprite->getColor().r, 0.9f) << "greyed once spent";
    }
    game::GameManager::Instance().ActiveChars = 0;
}

}  // namespace
