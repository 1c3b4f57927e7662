#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The pitch of a note name in equal temperament with A4 at 440 Hz: a letter
// A to G, then '#' or 'b' if any, then an octave from 1 to 8 ("C5", "F#4",
// "Bb3"). Nothing for any other text.
std::optional<double> noteHertz(std::string_view name);

}  // namespace engine
