#pragma once

#include <memory>

namespace game {

// The one piece of game state that outlives every scene: a plain object, not
// a behaviour, so scene loads never touch it. Nothing of it is saved.
class GameManager {
public:
    // Made on the first call, with the values below; the same object after.
    static GameManager& Instance();

    // The hall slot whose dish is being cooked: 0 none, 1 to 6 a dish, 7 and
    // 8 the extra tea and shake tables.
    int ActiveChars = 0;
    // Speed setting of the flickering lamp.
    float lightspeedcount = 0;
    bool itemselect = false;

private:
    GameManager() = default;
    static inline std::unique_ptr<GameManager> instance;
};

}  // namespace game
