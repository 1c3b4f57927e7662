#pragma once

#include <cstddef>

namespace engine {

// Storage for routine frames. Frames of one size class come from shared
// chunks, so a frame costs no trip to the heap once the game is warm and the
// frames resumed one after another lie close together in memory.
// Large frames go to the heap as usual. Main thread only, like routines.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
