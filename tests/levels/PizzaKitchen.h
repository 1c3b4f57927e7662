#pragma once

#include <string>

#include "frame/GameManager.h"
#include "levels/Food5.h"
#include "levels/KitchenGame.h"

namespace levels_test {

// Where the miniature pizza kitchen puts things (world = local: everything
// hangs at the top level or under the origin).
inline const engine::Vec3 kPizzaRest = {-0.24f, -0.87f, 0};
inline const engine::Vec3 kOvenSpot = {-4.78f, 2.13f, 0};
inline const engine::Vec3 kTrayPlace = {-0.24f, -0.96f, 0};
// Places where nothing takes the pizza, reached without passing a target:
// the first from the pizza's place, the second from the oven.
inline const engine::Vec3 kEmptyCounter = {4.5f, -3.0f, 0};
inline const engine::Vec3 kEmptyWall = {4.5f, 2.5f, 0};

// Food button k at (k - 3.5) * 1.6 along y = 4.2, above the oven, topping k waiting there.
inline engine::Vec3 foodButtonSpot(int k) { return {(static_cast<float>(k) - 3.5f) * 1.6f, 4.2f, 0}; }

inline std::string pizzaKitchenJson() {
    std::string buttons, toppings, items = "null";
    for (int k = 1; k <= 6; ++k) {
        const engine::Vec3 at = foodButtonSpot(k);
        const std::string n = std::to_string(k);
        const std::string position = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", 0]";
        if (k > 1) buttons += ", ", toppings += ", ";
        buttons += R"({"name": "Button)" + n + R"(", "position": )" + position + R"(, "scale": [0, 0, 1],
          "components": [{"type": "BoxCollider", "size": [1.4, 1.4, 0.2]},
            {"type": "TapButton", "enabled": false, "targetObject": "Food5", "TouchUp": "SelectedFood",
             "ObjectNumber": )" +
                   n + "}]}";
        toppings += R"({"name": "Topping)" + n + R"(", "position": )" + position +
                    R"(, "components": [{"type": "Sprite", "size": [4, 3], "sortOrder": )" + std::to_string(50 + k) +
                    R"(, "enabled": false}]})";
        items += R"(, "Toppings/Topping)" + n + R"(")";
    }
    return R"({"objects": [)" + std::string(game::testing::kMainCameraJson) + R"(,
      {"name": "Food5", "components": [{"type": "Food5", "PizzaItem": [)" +
           items + R"(],
        "FoodBtnParent": "Buttons", "PizzaParent": "Pizza", "Oven": "Oven"}]},
      {"name": "Buttons", "children": [)" +
           buttons + R"(]},
      {"name": "Toppings", "children": [)" +
           toppings + R"(]},
      {"name": "Pizza", "tag": "pizza", "position": [-0.24, 9, 0], "components": [
        {"type": "Sprite", "size": [4, 3], "sortOrder": 50},
        {"type": "BoxCollider", "size": [3.6, 2.5, 1]},
        {"type": "Rigidbody"}]},
      {"name": "Oven", "position": [-4.78, 2.13, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3.2, 2.4, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}], "children": [
          {"name": "open-door", "components": [{"type": "Sprite", "sortOrder": 4}]},
          {"name": "closed-door", "components": [{"type": "Sprite", "sortOrder": 60, "enabled": false}]},
          {"name": "ovensound", "components": [
            {"type": "SoundSource", "clip": "pizza-oven", "loop": true, "playOnAwake": false}]}]},
      {"name": "tray", "position": [-22, -0.96, 0], "components": [
        {"type": "Sprite", "sortOrder": 6},
        {"type": "BoxCollider", "isTrigger": true, "size": [4.4, 2.8, 1]},
        {"type": "Rigidbody"},
        {"type": "GlassTriger"}]})" +
           kitchenFrameJson("Food5", "[0, -1, 0]", "[5.03, 8, 0]") + "]}";
}

// The pizza kitchen as a game of its own.
struct PizzaGame : KitchenGame {
    PizzaGame() : KitchenGame("Food5", pizzaKitchenJson()) {}
    game::Food5& level() { return *game::Food5::instance; }
};

}  // namespace levels_test
