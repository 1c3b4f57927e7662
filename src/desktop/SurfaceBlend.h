#pragma once

#include <SDL.h>

namespace desktop {

// A see-through colour laid over a rectangle of a 32-bit surface, pixel by
// pixel in plain integer steps: many times quicker than the software
// renderer's generic blend, which divides for every channel. False when the
// surface is not one this can blend into (the caller then lets SDL do it).
bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace desktop
