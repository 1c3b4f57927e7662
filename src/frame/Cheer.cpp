/*
 * Lists the names and leaves the draw to playOneOf, which takes its range from the array's length,
 * so a name added here joins the draw.
 */
#include "frame/Cheer.h"

#include "frame/RandomSound.h"

namespace game {

void playCheer(engine::Engine& engine) {
    static constexpr const char* kCheerNames[] = {"random1", "random2",  "random3",  "random4",  "random5",
                                                  "random6", "random7",  "random8",  "random9",  "random10",
                                                  "random11", "random12", "random13", "random14"};
    playOneOf(engine, kCheerNames);
}

}  // namespace game
