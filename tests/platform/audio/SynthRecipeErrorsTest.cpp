/*
 * Feeds the sound recipe reader a table of broken recipes and checks that it refuses each one with
 * an exact message. The text goes straight to the parser together with a file name, which the
 * parser puts at the front of its message. The faults range from text that is not JSON, through
 * wrong keys and values in a part, to recipes whose parts are fine one by one but add up to too
 * much sound or none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/SoundRecipeReader.h"

namespace {

using engine::parseSoundRecipe;

// The messages are compared word for word, so changing a limit, a list of known keys or the
// wording in the reader means changing the matching rows here. After the file name comes the spot:
// a line and column for text that is not JSON, otherwise a path with places counted from 0, so
// /parts/0/notes/1 is the second note of the first part. A missing key has no place of its own and
// is reported at the part that lacks it, or with no path when it is missing at the top.
TEST(SynthRecipeErrorsTest, BadRecipesAreRefusedWithTheSpotAndTheReason) {
    // Some rows pin which check speaks first: the one with "length" at the top also has an empty
    // "parts" list, yet the unknown key is what gets reported. Others pass the checks on single
    // values and fail on a total. Six pitches of 110 s stay under the 120 s limit for a sound but
    // count as 6 * 110 = 660 s of work, above 600. A length of 0.000001 is above 0 and so allowed
    // for a part, yet the whole sound comes to no time.
    const struct {
        const char* name;
        // A std::string and not a plain pointer, because one row holds a NUL byte. That row passes
        // the size 15 itself: 13 characters of JSON, the NUL as the 14th, which is the column
        // reported, and an "x" after it. Built without the size, the string would end before the
        // NUL and hold valid JSON with an empty list.
        std::string text;
        // The whole message, including the value that was found, written as the reader prints it:
        // quotes around text, none around numbers.
        const char* message;
    } cases[] = {
        {"bad json", R"({"parts": [)",
         "sounds/bad.json: line 1, column 12: not valid JSON: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"nul byte", std::string("{\"parts\": []}\0x", 15),
         "sounds/bad.json: line 1, column 14: not valid JSON: a NUL byte"},
        {"not an object", "[1]", "sounds/bad.json: expected an object with a \"parts\" list, found a list of 1 value"},
        {"no parts", "{}", "sounds/bad.json: a sound recipe needs \"parts\""},
        {"empty parts", R"({"parts": []})",
         "sounds/bad.json: /parts: expected a list of at least one part, found a list of 0 values"},
        {"unknown top key", R"({"length": 1, "parts": []})",
         "sounds/bad.json: /length: unknown key \"length\" (a sound recipe has stereo, volume, loop, seed, copies, parts)"},
        {"part of no kind", R"({"parts": [{"pitch": 440, "length": 1}]})",
         "sounds/bad.json: /parts/0: a part needs \"wave\" (a tone), \"noise\" (a noise) or \"notes\" (a tune)"},
        {"unknown wave", R"({"parts": [{"wave": "sinus", "pitch": 440, "length": 1}]})",
         "sounds/bad.json: /parts/0/wave: expected a wave: \"sine\", \"square\", \"triangle\" or \"saw\", found "
         "\"sinus\""},
        {"negative start", R"({"parts": [{"wave": "sine", "pitch": 440, "at": -0.5, "length": 1}]})",
         "sounds/bad.json: /parts/0/at: expected a time in seconds from 0 to 120, found -0.5"},
        {"no length", R"({"parts": [{"wave": "sine", "pitch": 440}]})",
         "sounds/bad.json: /parts/0: a tone needs \"length\""},
        {"zero length", R"({"parts": [{"wave": "sine", "pitch": 440, "length": 0}]})",
         "sounds/bad.json: /parts/0/length: expected a length in seconds above 0 and at most 120, found 0"},
        {"negative release", R"({"parts": [{"wave": "saw", "pitch": 440, "length": 1, "envelope": {"release": -1}}]})",
         "sounds/bad.json: /parts/0/envelope/release: expected a time in seconds from 0 to 10, found -1"},
        {"sustain above 1", R"({"parts": [{"wave": "saw", "pitch": 440, "length": 1, "envelope": {"sustain": 2}}]})",
         "sounds/bad.json: /parts/0/envelope/sustain: expected a number from 0 to 1, found 2"},
        {"unknown envelope key", R"({"parts": [{"wave": "saw", "pitch": 440, "length": 1, "envelope": {"hold": 1}}]})",
         "sounds/bad.json: /parts/0/envelope/hold: unknown key \"hold\" (an envelope has attack, decay, sustain, "
         "release)"},
        {"unknown note", R"({"parts": [{"wave": "square", "pitch": "H4", "length": 1}]})",
         "sounds/bad.json: /parts/0/pitch: expected a pitch: a note name like \"A4\", \"C#5\" or \"Bb3\" (octaves 1 "
         "to 8), or a frequency in Hz from 20 to 20000, found \"H4\""},
        {"pitch out of hearing", R"({"parts": [{"wave": "square", "pitch": 5, "length": 1}]})",
         "sounds/bad.json: /parts/0/pitch: expected a pitch: a note name like \"A4\", \"C#5\" or \"Bb3\" (octaves 1 "
         "to 8), or a frequency in Hz from 20 to 20000, found 5"},
        {"pitch and chord", R"({"parts": [{"wave": "sine", "pitch": "A4", "chord": ["C4"], "length": 1}]})",
         "sounds/bad.json: /parts/0/chord: a tone has \"pitch\" or \"chord\", not both"},
        {"bad chord note", R"({"parts": [{"wave": "sine", "chord": ["C4", "E#"], "length": 1}]})",
         "sounds/bad.json: /parts/0/chord/1: expected a pitch: a note name like \"A4\", \"C#5\" or \"Bb3\" (octaves "
         "1 to 8), or a frequency in Hz from 20 to 20000, found \"E#\""},
        {"tone key on a noise", R"({"parts": [{"noise": "white", "wave": "sine", "length": 1}]})",
         "sounds/bad.json: /parts/0/wave: unknown key \"wave\" (a noise has at, length, noise, cutoff, cutoffTo, "
         "resonance, envelope, volume, pan)"},
        {"unknown noise", R"({"parts": [{"noise": "pink", "length": 1}]})",
         "sounds/bad.json: /parts/0/noise: expected a noise: \"white\", \"low\", \"high\" or \"band\", found "
         "\"pink\""},
        {"white noise with a cutoff", R"({"parts": [{"noise": "white", "cutoff": 500, "length": 1}]})",
         "sounds/bad.json: /parts/0/cutoff: white noise has no filter to set"},
        {"filter without a cutoff", R"({"parts": [{"noise": "low", "length": 1}]})",
         "sounds/bad.json: /parts/0: a filtered noise needs \"cutoff\""},
        {"cutoff past hearing", R"({"parts": [{"noise": "low", "cutoff": 30000, "length": 1}]})",
         "sounds/bad.json: /parts/0/cutoff: expected a frequency in Hz from 20 to 20000, found 30000"},
        {"pan in mono", R"({"parts": [{"wave": "sine", "pitch": 440, "length": 1, "pan": 0.5}]})",
         "sounds/bad.json: /parts/0/pan: pan needs a stereo sound (\"stereo\": true)"},
        {"tune without tempo", R"({"parts": [{"wave": "sine", "notes": ["C5 1"]}]})",
         "sounds/bad.json: /parts/0: a tune needs \"tempo\""},
        {"tune with a length", R"({"parts": [{"wave": "sine", "tempo": 120, "length": 2, "notes": ["C5 1"]}]})",
         "sounds/bad.json: /parts/0/length: unknown key \"length\" (a tune has at, notes, tempo, wave, repeat, "
         "envelope, volume, pan)"},
        {"note without beats", R"({"parts": [{"wave": "sine", "tempo": 120, "notes": ["C5 1", "E5"]}]})",
         "sounds/bad.json: /parts/0/notes/1: expected a note: pitches joined by '+' (or \"-\" for a rest), a space "
         "and a number of beats above 0 and at most 64, like \"C5 1\" or \"C4+E4+G4 2\", found \"E5\""},
        {"note of no time", R"({"parts": [{"wave": "sine", "tempo": 120, "notes": ["C5+E5 0"]}]})",
         "sounds/bad.json: /parts/0/notes/0: expected a note: pitches joined by '+' (or \"-\" for a rest), a space "
         "and a number of beats above 0 and at most 64, like \"C5 1\" or \"C4+E4+G4 2\", found \"C5+E5 0\""},
        {"note as a number", R"({"parts": [{"wave": "sine", "tempo": 120, "notes": [60]}]})",
         "sounds/bad.json: /parts/0/notes/0: expected a note: pitches joined by '+' (or \"-\" for a rest), a space "
         "and a number of beats above 0 and at most 64, like \"C5 1\" or \"C4+E4+G4 2\", found 60"},
        {"tune too long", R"({"parts": [{"wave": "sine", "tempo": 60, "repeat": 64, "notes": ["C5 64"]}]})",
         "sounds/bad.json: /parts/0: the tune ends after 120 s; a sound lasts at most 120 s"},
        {"sound too long", R"({"parts": [{"wave": "sine", "pitch": 440, "at": 100, "length": 50}]})",
         "sounds/bad.json: the sound lasts 150.05 s; a sound lasts at most 120 s"},
        // Once kept the synthesiser busy for minutes per file.
        {"too much to make", R"({"parts": [{"wave": "sine", "chord": ["C4", "E4", "G4", "C5", "E5", "G5"], "length": 110}]})",
         "sounds/bad.json: the parts sound for 660 s in all (each pitch of a chord counted); a sound's parts sound for "
         "at most 600 s in all"},
        {"loop of no time", R"({"loop": true, "parts": [{"wave": "sine", "pitch": 440, "length": 0.000001}]})",
         "sounds/bad.json: the sound lasts no time at all"},
        {"negative seed", R"({"seed": -3, "parts": [{"noise": "white", "length": 1}]})",
         "sounds/bad.json: /seed: expected a whole number from 0, found -3"},
        {"no copies", R"({"copies": 0, "parts": [{"noise": "white", "length": 1}]})",
         "sounds/bad.json: /copies: expected a whole number from 1 to 8, found 0"},
    };
    // The checks in the loop are EXPECTs, so a row that fails does not keep the later ones from
    // running.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so a message left by the row before cannot pass for this one's.
        std::string error;
        // The result tests false when the recipe is refused; the reason comes back through the
        // last argument.
        EXPECT_FALSE(parseSoundRecipe(c.text, "sounds/bad.json", error));
        // One side is a std::string, so this compares the characters and not two pointers.
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
