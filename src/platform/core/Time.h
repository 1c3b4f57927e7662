#pragma once

#include <cstdint>

namespace engine {

// Game time stops while paused or at time scale 0; real time always runs.
struct Time {
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    bool paused = false;
    std::uint64_t frame = 0;

    // A held game (something else has the screen) keeps its game time too.
    void advance(double realSeconds, bool held = false) {
        ++frame;
        realTime += realSeconds;
        unscaledDeltaTime = static_cast<float>(realSeconds);
        const double game = paused || held ? 0.0 : realSeconds * timeScale;
        gameTime += game;
        deltaTime = static_cast<float>(game);
    }
};

}  // namespace engine
