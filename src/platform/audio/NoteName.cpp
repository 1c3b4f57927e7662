/*
 * Turns a note name into a frequency by numbering its semitone and measuring the distance from A4.
 */
#include "platform/audio/NoteName.h"

#include <cmath>

namespace engine {

namespace {

// Semitones above C of each letter, from A.
constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};
constexpr int kA4Number = 69;

}  // namespace

std::optional<double> noteHertz(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name.front() < 'A' || name.front() > 'G') return std::nullopt;
    int semitone = kLetterSemitones[name.front() - 'A'];
    if (name.size() == 3) {
        if (name[1] == '#')
            ++semitone;
        else if (name[1] == 'b')
            --semitone;
        else
            return std::nullopt;
    }
    const char octave = name.back();
    if (octave < '1' || octave > '8') return std::nullopt;
    // "C#5" gives 12 * 6 + 1 = 73, four semitones above A4 and about 554.37 Hz. "Cb4" gives 59,
    // the same as "B3".
    const int number = 12 * (octave - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (number - kA4Number) / 12.0);
}

}  // namespace engine
