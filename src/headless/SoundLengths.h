#pragma once

#include "platform/audio/RecipeLengths.h"

namespace headless {

// Clip lengths for the headless runner's silent audio backend: each recipe
// of content/sounds gives exactly the length the synthesiser would make, one
// second when a recipe is missing or broken.
using SoundLengths = engine::RecipeLengths;

}  // namespace headless
