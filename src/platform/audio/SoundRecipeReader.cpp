/*
 * Turns the JSON text of a sound into a checked SoundRecipe, or into an error text. The top-level
 * settings are read first and the parts after them, because a part's pan depends on the channel
 * count and a noise's stream on the seed. Each part appends its voices to the one recipe being
 * built, a tune one voice for each note that is not a rest. The limits on the whole sound come
 * last, since they need all voices in place. A content error at any depth is thrown with its place
 * in the document and becomes text in parseSoundRecipe.
 */
#include "platform/audio/SoundRecipeReader.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "platform/audio/NoteName.h"
#include "platform/content/ContentFile.h"
#include "platform/core/FloatText.h"
#include "platform/content/JsonValues.h"
#include "platform/content/SceneFileError.h"

namespace engine {

using nlohmann::json;
using namespace scenefile;

namespace {

constexpr double kMaxEnvelopeSeconds = 10;
constexpr double kMaxSlideSemitones = 48;
constexpr double kMinHertz = 20;
constexpr double kMaxHertz = 20000;
constexpr double kMinTempo = 20;
constexpr double kMaxTempo = 400;
constexpr double kMaxNoteBeats = 64;
constexpr int kMaxRepeat = 64;
constexpr int kMaxCopies = 8;
// Limits the summed sounding time, not the clip: a chord of 8 pitches lasting 100 s counts as 800
// s and is refused, though the clip itself is short enough.
constexpr double kMaxVoiceSeconds = 600;
constexpr std::size_t kMaxChordNotes = 8;
constexpr double kDefaultVolume = 0.5;

// Gentle by default: no click at the start, a short fade at the end.
constexpr double kDefaultAttack = 0.01;
constexpr double kDefaultRelease = 0.05;

// The ranges in these texts are written out by hand, so a change to the pitch, beat or chord
// limits above has to be made here too.
constexpr std::string_view kPitchText =
    "a pitch: a note name like \"A4\", \"C#5\" or \"Bb3\" (octaves 1 to 8), or a frequency in Hz from 20 to 20000";
constexpr std::string_view kNoteText =
    "a note: pitches joined by '+' (or \"-\" for a rest), a space and a number of beats above 0 and at most 64, "
    "like \"C5 1\" or \"C4+E4+G4 2\"";

using Keys = std::span<const std::string_view>;
// A key has to stand in its list as well as be read below: one that is missing here is refused
// before the code that reads it runs.
constexpr std::string_view kRecipeKeys[] = {"stereo", "volume", "loop", "seed", "copies", "parts"};
constexpr std::string_view kToneKeys[] = {"at",    "length",   "wave",   "pitch", "chord",
                                          "slide", "envelope", "volume", "pan"};
constexpr std::string_view kNoiseKeys[] = {"at",        "length",   "noise",  "cutoff", "cutoffTo",
                                           "resonance", "envelope", "volume", "pan"};
constexpr std::string_view kTuneKeys[] = {"at", "notes", "tempo", "wave", "repeat", "envelope", "volume", "pan"};
constexpr std::string_view kEnvelopeKeys[] = {"attack", "decay", "sustain", "release"};

// Pairs the spelling used in the JSON with its enum value. The order in a table is also the order
// in which an error text offers the names.
template <class T>
struct Named {
    std::string_view name;
    T value;
};
constexpr Named<Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}};
constexpr Named<NoiseFilter> kNoises[] = {{"white", NoiseFilter::White},
                                          {"low", NoiseFilter::LowPass},
                                          {"high", NoiseFilter::HighPass},
                                          {"band", NoiseFilter::BandPass}};

// The pointer leads into the document and is good only as long as that lives. A key that is
// present with the value null still gives a pointer, so "volume": null is refused as a wrong value
// and does not count as left out.
const json* member(const json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string joined(Keys keys) {
    std::string text;
    for (std::string_view key : keys) text.append(text.empty() ? "" : ", ").append(key);
    return text;
}

// Without this a misspelt key would pass unnoticed and its default would be used: "relase" in an
// envelope would leave the release at 0.05 s. The error lists the known keys.
void rejectUnknownKeys(const json& object, const JsonPointer& at, Keys known, std::string_view whose) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found)
            throw SceneFileError(at.key(key), "unknown key " + quoted(json(key)) + " (" + std::string(whose) + " has " +
                                                  joined(known) + ")");
    }
}

double readNumber(const json& value, const JsonPointer& at, double lowest, double highest, std::string_view what) {
    if (!value.is_number()) throwExpected(at, what, value);
    const double number = value.get<double>();
    // Both ends are allowed. The test is written as a negated range so that NaN, which fails every
    // comparison, is refused too.
    if (!(number >= lowest && number <= highest)) throwExpected(at, what, value);
    return number;
}

// The limit is cut to a whole number for the message, so highest has to be whole for the text to
// match the check.
double readSeconds(const json& value, const JsonPointer& at, double highest) {
    return readNumber(value, at, 0, highest, "a time in seconds from 0 to " + std::to_string(int(highest)));
}

// readNumber lets its lower bound through, so zero needs a test of its own. A tiny length still
// passes here and may round to no frames.
double readLength(const json& value, const JsonPointer& at) {
    constexpr std::string_view kWhat = "a length in seconds above 0 and at most 120";
    const double seconds = readNumber(value, at, 0, kMaxSoundSeconds, kWhat);
    if (seconds <= 0) throwExpected(at, kWhat, value);
    return seconds;
}

double readVolume(const json& value, const JsonPointer& at) {
    return readNumber(value, at, 0, 1, "a number from 0 to 1");
}

// Builds the choice from the table, as in: a wave: "sine", "square", "triangle" or "saw". The
// match is exact, so "Sine" is refused.
template <class T, std::size_t N>
T readName(const json& value, const JsonPointer& at, const Named<T> (&names)[N], std::string_view kind) {
    std::string what = std::string(kind) + ": ";
    for (std::size_t i = 0; i < N; ++i)
        what.append(i == 0 ? "" : i + 1 == N ? " or " : ", ").append("\"").append(names[i].name).append("\"");
    if (!value.is_string()) throwExpected(at, what, value);
    for (const auto& named : names)
        if (named.name == value.get_ref<const std::string&>()) return named.value;
    throwExpectedText(at, what, quoted(value));
}

// Text is taken as a note name only, so the string "440" is refused while the number 440 is a
// frequency. Names need no range check: C1 is near 33 Hz and B8 near 7900 Hz, well inside the
// limits for numbers.
double readPitch(const json& value, const JsonPointer& at) {
    if (value.is_string()) {
        if (const auto hertz = noteHertz(value.get_ref<const std::string&>())) return *hertz;
        throwExpectedText(at, kPitchText, quoted(value));
    }
    return readNumber(value, at, kMinHertz, kMaxHertz, kPitchText);
}

// 441 frames of attack and 2205 of release, with no decay and full sustain from Envelope's own
// defaults.
Envelope defaultEnvelope() {
    Envelope envelope;
    envelope.attack = framesOf(kDefaultAttack);
    envelope.release = framesOf(kDefaultRelease);
    return envelope;
}

// Where a part starts, in seconds from the clip's start.
double readStart(const json& part, const JsonPointer& at) {
    const json* value = member(part, "at");
    return value ? readSeconds(*value, at.key("at"), kMaxSoundSeconds) : 0;
}

// The error points at the part and not at the key, since a missing key has no place in the
// document.
const json& required(const json& part, std::string_view key, const JsonPointer& at, std::string_view whose) {
    const json* value = member(part, key);
    if (!value) throw SceneFileError(at, std::string(whose) + " needs \"" + std::string(key) + "\"");
    return *value;
}

// One note of a tune: "C5 1", "C4+E4+G4 2", "- 0.5". No pitches is a rest.
struct TuneNote {
    std::vector<double> hertz;
    double beats = 0;
};

// Gives nothing for text that is not a note, and the caller reports it with the note's place. The
// length is checked before the pitches, so a rest needs a valid one as well.
std::optional<TuneNote> parseTuneNote(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view pitches = text.substr(0, space);
    std::string_view beats = text.substr(space + 1);
    TuneNote note;
    const std::optional<double> length = readDecimal(beats);
    if (!length || !(*length > 0) || *length > kMaxNoteBeats) return std::nullopt;
    note.beats = *length;
    if (pitches == "-") return note;
    // Takes one pitch per round: "C4+E4+G4" leaves "E4+G4", then "G4", and the round that finds no
    // '+' returns. A trailing '+' leaves an empty name, which noteHertz refuses. Frequencies in Hz
    // are not accepted in a tune.
    while (true) {
        const auto plus = pitches.find('+');
        const auto hertz = noteHertz(pitches.substr(0, plus));
        // Tested before the pitch is added, so eight pitches pass and the ninth fails the whole
        // note.
        if (!hertz || note.hertz.size() == kMaxChordNotes) return std::nullopt;
        note.hertz.push_back(*hertz);
        if (plus == std::string_view::npos) return note;
        pitches.remove_prefix(plus + 1);
    }
}

// Good for one document: the parts add to m_recipe and read moves it out at the end, so a second
// call would not start from a fresh recipe.
class RecipeReader {
public:
    SoundRecipe read(const json& document);

private:
    // What every kind of part shares: where it starts, its envelope, volume and pan.
    SoundVoice readCommon(const json& part, const JsonPointer& at) const;
    Envelope readEnvelope(const json& value, const JsonPointer& at) const;
    void readPart(const json& part, const JsonPointer& at, std::size_t index);
    void readTone(const json& part, const JsonPointer& at);
    void readNoise(const json& part, const JsonPointer& at, std::size_t index);
    void readTune(const json& part, const JsonPointer& at);
    // Start and note-off of a voice that starts at seconds and lasts length.
    static void place(SoundVoice& voice, double seconds, double length);

    SoundRecipe m_recipe;
    // Set before any part is read; a recipe without "seed" uses 1.
    std::uint64_t m_seed = 1;
};

SoundRecipe RecipeReader::read(const json& document) {
    const JsonPointer root;
    if (!document.is_object()) throwExpected(root, "an object with a \"parts\" list", document);
    rejectUnknownKeys(document, root, kRecipeKeys, "a sound recipe");
    if (const json* v = member(document, "stereo")) m_recipe.channels = readBool(*v, root.key("stereo")) ? 2 : 1;
    if (const json* v = member(document, "volume")) m_recipe.volume = readVolume(*v, root.key("volume"));
    if (const json* v = member(document, "loop")) m_recipe.loop = readBool(*v, root.key("loop"));
    if (const json* v = member(document, "seed")) {
        const int seed = readInt(*v, root.key("seed"));
        // A negative seed has to be stopped before the cast, which would wrap it to a huge
        // unsigned number.
        if (seed < 0) throwExpected(root.key("seed"), "a whole number from 0", *v);
        m_seed = static_cast<std::uint64_t>(seed);
    }
    if (const json* v = member(document, "copies")) {
        const int copies = readInt(*v, root.key("copies"));
        if (copies < 1 || copies > kMaxCopies) throwExpected(root.key("copies"), "a whole number from 1 to 8", *v);
        m_recipe.copies = copies;
    }
    const json& parts = required(document, "parts", root, "a sound recipe");
    if (!parts.is_array() || parts.empty()) throwExpected(root.key("parts"), "a list of at least one part", parts);
    for (std::size_t i = 0; i < parts.size(); ++i) readPart(parts[i], root.key("parts").index(i), i);

    const std::int64_t frames = clipFrames(m_recipe);
    // The part limits alone don't ensure this, because a release comes on top of the length:
    // 119.98 s with the default release of 0.05 s ends at 120.03 s. In a loop the release wraps
    // around and does not count.
    if (frames > framesOf(kMaxSoundSeconds)) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", clipSeconds(m_recipe));
        throw SceneFileError(root, "the sound lasts " + std::string(seconds) + " s; a sound lasts at most 120 s");
    }
    // Possible although each length is above 0: 0.00001 s is 0.44 of a frame and rounds to none,
    // which leaves nothing in a loop or with a release of 0.
    if (frames == 0) throw SceneFileError(root, "the sound lasts no time at all");
    // Each voice costs its length once per pitch: many long parts on top of
    // each other would keep the synthesiser busy for minutes.
    double voiceSeconds = 0;
    for (const SoundVoice& voice : m_recipe.voices) {
        const Tone* tone = std::get_if<Tone>(&voice.sound);
        // A noise counts once, and a tone at least once.
        const auto pitches = static_cast<double>(tone ? std::max<std::size_t>(tone->hertz.size(), 1) : 1);
        voiceSeconds += static_cast<double>(voice.end() - voice.start) / kSampleRate * pitches;
    }
    if (voiceSeconds > kMaxVoiceSeconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", voiceSeconds);
        throw SceneFileError(root, "the parts sound for " + std::string(seconds) +
                                       " s in all (each pitch of a chord counted); a sound's parts sound for at "
                                       "most 600 s in all");
    }
    // A member is not moved by a plain return, so without std::move all the voices would be
    // copied.
    return std::move(m_recipe);
}

// The order of the tests decides the kind. A tune has "wave" as well, so "notes" has to come
// first, or each tune would be read as a tone and its "notes" refused as unknown. A part with both
// "noise" and "wave" is a noise, and "wave" is then refused.
void RecipeReader::readPart(const json& part, const JsonPointer& at, std::size_t index) {
    if (!part.is_object()) throwExpected(at, "a part: an object with \"wave\", \"noise\" or \"notes\"", part);
    if (member(part, "notes")) {
        rejectUnknownKeys(part, at, kTuneKeys, "a tune");
        readTune(part, at);
    } else if (member(part, "noise")) {
        rejectUnknownKeys(part, at, kNoiseKeys, "a noise");
        readNoise(part, at, index);
    } else if (member(part, "wave")) {
        rejectUnknownKeys(part, at, kToneKeys, "a tone");
        readTone(part, at);
    } else {
        throw SceneFileError(at, "a part needs \"wave\" (a tone), \"noise\" (a noise) or \"notes\" (a tune)");
    }
}

// Leaves start and held at 0 and the sound at its default; the caller fills them in.
SoundVoice RecipeReader::readCommon(const json& part, const JsonPointer& at) const {
    SoundVoice voice;
    voice.envelope = defaultEnvelope();
    if (const json* v = member(part, "envelope")) voice.envelope = readEnvelope(*v, at.key("envelope"));
    voice.volume = kDefaultVolume;
    if (const json* v = member(part, "volume")) voice.volume = readVolume(*v, at.key("volume"));
    if (const json* v = member(part, "pan")) {
        // Refused even when the value is 0, so that a pan in a mono sound is reported and not
        // silently ignored.
        if (m_recipe.channels == 1) throw SceneFileError(at.key("pan"), "pan needs a stereo sound (\"stereo\": true)");
        voice.pan = readNumber(*v, at.key("pan"), -1, 1, "a number from -1 (left) to 1 (right)");
    }
    return voice;
}

Envelope RecipeReader::readEnvelope(const json& value, const JsonPointer& at) const {
    if (!value.is_object()) throwExpected(at, "an envelope: an object with attack, decay, sustain, release", value);
    rejectUnknownKeys(value, at, kEnvelopeKeys, "an envelope");
    // Starts from the defaults, so an envelope that gives only some keys keeps the rest:
    // {"attack": 0.2} still releases over 0.05 s.
    Envelope envelope = defaultEnvelope();
    if (const json* v = member(value, "attack"))
        envelope.attack = framesOf(readSeconds(*v, at.key("attack"), kMaxEnvelopeSeconds));
    if (const json* v = member(value, "decay"))
        envelope.decay = framesOf(readSeconds(*v, at.key("decay"), kMaxEnvelopeSeconds));
    if (const json* v = member(value, "sustain")) envelope.sustain = readVolume(*v, at.key("sustain"));
    if (const json* v = member(value, "release"))
        envelope.release = framesOf(readSeconds(*v, at.key("release"), kMaxEnvelopeSeconds));
    return envelope;
}

// Rounds the two ends and takes the difference, so a voice that ends where another starts meets it
// on the same frame. From 1.00001 s for 1.00001 s runs from frame 44100 to 88201, so held is
// 44101; rounding the length by itself would give 44100.
void RecipeReader::place(SoundVoice& voice, double seconds, double length) {
    voice.start = framesOf(seconds);
    voice.held = framesOf(seconds + length) - voice.start;
}

void RecipeReader::readTone(const json& part, const JsonPointer& at) {
    SoundVoice voice = readCommon(part, at);
    Tone tone;
    // Indexing a const object needs the key to exist; readPart has already found "wave".
    tone.wave = readName(part["wave"], at.key("wave"), kWaves, "a wave");
    const json* pitch = member(part, "pitch");
    const json* chord = member(part, "chord");
    // Exactly one of the two has to be there, so the tone ends up with one to eight pitches.
    if (pitch && chord) throw SceneFileError(at.key("chord"), "a tone has \"pitch\" or \"chord\", not both");
    if (!pitch && !chord) throw SceneFileError(at, "a tone needs \"pitch\" or \"chord\"");
    if (pitch) tone.hertz.push_back(readPitch(*pitch, at.key("pitch")));
    if (chord) {
        if (!chord->is_array() || chord->empty() || chord->size() > kMaxChordNotes)
            throwExpected(at.key("chord"), "a list of 1 to 8 pitches", *chord);
        for (std::size_t i = 0; i < chord->size(); ++i)
            tone.hertz.push_back(readPitch((*chord)[i], at.key("chord").index(i)));
    }
    if (const json* v = member(part, "slide"))
        tone.slideSemitones = readNumber(*v, at.key("slide"), -kMaxSlideSemitones, kMaxSlideSemitones,
                                         "a number of semitones from -48 to 48");
    const double start = readStart(part, at);
    place(voice, start, readLength(required(part, "length", at, "a tone"), at.key("length")));
    voice.sound = std::move(tone);
    m_recipe.voices.push_back(std::move(voice));
}

// The stream's seed comes from the recipe's seed and the part's place in the list: with seed 1 the
// third part gets 1000003 + 2 = 1000005. The index counts parts of every kind, so putting a part
// in front of a noise changes the samples it is made from.
void RecipeReader::readNoise(const json& part, const JsonPointer& at, std::size_t index) {
    SoundVoice voice = readCommon(part, at);
    Noise noise;
    noise.filter = readName(part["noise"], at.key("noise"), kNoises, "a noise");
    // Each noise its own stream, the same on every run.
    noise.seed = m_seed * 1000003u + index;
    constexpr std::string_view kHertzText = "a frequency in Hz from 20 to 20000";
    const json* cutoff = member(part, "cutoff");
    // The key list is shared by all noises and lets these three through, so white noise has to
    // refuse them here, with a message that says why.
    if (noise.filter == NoiseFilter::White) {
        for (const char* key : {"cutoff", "cutoffTo", "resonance"})
            if (member(part, key)) throw SceneFileError(at.key(key), "white noise has no filter to set");
    } else {
        if (!cutoff) throw SceneFileError(at, "a filtered noise needs \"cutoff\"");
        noise.cutoff = readNumber(*cutoff, at.key("cutoff"), kMinHertz, kMaxHertz, kHertzText);
        // Overrides the 1000 Hz default of Noise; without this a noise that gives only "cutoff"
        // would sweep towards 1000 Hz.
        noise.cutoffTo = noise.cutoff;
        if (const json* v = member(part, "cutoffTo"))
            noise.cutoffTo = readNumber(*v, at.key("cutoffTo"), kMinHertz, kMaxHertz, kHertzText);
        if (const json* v = member(part, "resonance"))
            noise.resonance = readNumber(*v, at.key("resonance"), 0.5, 20, "a number from 0.5 to 20");
    }
    const double start = readStart(part, at);
    place(voice, start, readLength(required(part, "length", at, "a noise"), at.key("length")));
    voice.sound = noise;
    m_recipe.voices.push_back(std::move(voice));
}

// Works in two passes: the first parses the notes and adds up their beats, the second lays out a
// voice for each note of each repeat. All voices share the tune's envelope, volume and pan.
void RecipeReader::readTune(const json& part, const JsonPointer& at) {
    const SoundVoice common = readCommon(part, at);
    const Wave wave = readName(required(part, "wave", at, "a tune"), at.key("wave"), kWaves, "a wave");
    const double tempo = readNumber(required(part, "tempo", at, "a tune"), at.key("tempo"), kMinTempo, kMaxTempo,
                                    "beats per minute from 20 to 400");
    int repeat = 1;
    if (const json* v = member(part, "repeat")) {
        repeat = readInt(*v, at.key("repeat"));
        if (repeat < 1 || repeat > kMaxRepeat) throwExpected(at.key("repeat"), "a whole number from 1 to 64", *v);
    }
    const double start = readStart(part, at);
    const json& list = part["notes"];
    if (!list.is_array() || list.empty()) throwExpected(at.key("notes"), "a list of at least one note", list);

    std::vector<TuneNote> notes;
    double beats = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonPointer noteAt = at.key("notes").index(i);
        if (!list[i].is_string()) throwExpected(noteAt, kNoteText, list[i]);
        auto note = parseTuneNote(list[i].get_ref<const std::string&>());
        if (!note) throwExpectedText(noteAt, kNoteText, quoted(list[i]));
        // Rests count as well, so this is the full length of one pass through the list.
        beats += note->beats;
        notes.push_back(std::move(*note));
    }
    const double secondsPerBeat = 60.0 / tempo;
    // At tempo 120 a beat is 0.5 s, so 4 beats repeated twice from 1 s end at 1 + 4 * 2 * 0.5 = 5
    // s. The last note's release is not included.
    const double end = start + beats * repeat * secondsPerBeat;
    // Checked before the notes are laid out, so a huge tune costs nothing.
    if (end > kMaxSoundSeconds) throw SceneFileError(at, "the tune ends after 120 s; a sound lasts at most 120 s");

    // Each note's times from its beat count since the tune's start, so that
    // rounding never adds up over a long tune.
    double beat = 0;
    // beat is not reset between passes, so each repeat starts where the one before it ended.
    for (int pass = 0; pass < repeat; ++pass) {
        for (const TuneNote& note : notes) {
            // A rest makes no voice and only moves beat forward.
            if (!note.hertz.empty()) {
                SoundVoice voice = common;
                voice.start = framesOf(start + beat * secondsPerBeat);
                // At tempo 130 a beat is 20353.85 frames. Four one-beat notes end at frames 20354,
                // 40708, 61062 and 81415, where adding up rounded lengths would reach 81416.
                voice.held = framesOf(start + (beat + note.beats) * secondsPerBeat) - voice.start;
                voice.sound = Tone{wave, note.hertz, 0};
                m_recipe.voices.push_back(std::move(voice));
            }
            beat += note.beats;
        }
    }
    // Closing rests leave no voice to measure: "C5 1" and "- 1" at tempo 60 last 2 s, though the
    // voice is over at 1.05 s. The maximum keeps the latest end when a recipe has several tunes.
    m_recipe.lastsAtLeast = std::max(m_recipe.lastsAtLeast, framesOf(end));
}

}  // namespace

// Returns either a complete recipe or nothing.
std::optional<SoundRecipe> parseSoundRecipe(std::string_view text, std::string_view fileLabel, std::string& error) {
    json document;
    if (!parseContentJson(text, fileLabel, document, error)) return std::nullopt;
    try {
        // A new reader for each call, so whatever was built before an error is dropped with it.
        return RecipeReader().read(document);
    } catch (const SceneFileError& e) {
        error = contentErrorText(fileLabel, e);
    }
    return std::nullopt;
}

}  // namespace engine
