#pragma once

#include "platform/core/Math.h"

namespace game::level {

// What sets one cooking level's frame apart from the others. Each level
// controller holds one of these as kLevel; the frame's code is shared.
struct LevelValues {
    // The preference key the grid choice is written to; none when null.
    const char* choiceKey = nullptr;
    // The grid is hidden from this child index down to 0.
    int firstHideIndex = 0;
    // The size the grid buttons grow to.
    float gridButtonScale = 1;
    // Between the last hidden button and the overlay going off.
    float afterHideSeconds = 0.5f;
    // Before the bell comes in.
    float bellWaitSeconds = 1;
    // Where "BellParent" lands, in its parent's space.
    engine::Vec3 bellEnd{};
    // A debug line when the bell starts coming.
    bool logsSceneComplete = false;
};

}  // namespace game::level
