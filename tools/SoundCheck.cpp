// tinybistro_soundcheck [--check] [--order REPLAY] [SOUNDS_DIR]
//
// Bakes every sound recipe as the game does and prints, per sound, what a
// small ear and a tablet speaker make of it (soundcheck/SoundFigures.h), then
// mixes the game's loud moments through the backends' own chain
// (platform/audio/MixChain.h). With --check the exit code is 1 when a sound
// or a moment leaves its limits, each such place marked in the table. With
// --order it also plays a replay of whole orders headless from the hall
// (tests/data/replays) and mixes every voice the game started as the
// speaker would have given it out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/ClipBakery.h"
#include "platform/audio/MixChain.h"
#include "platform/audio/SoundFolder.h"
#include "soundcheck/OrderMix.h"
#include "soundcheck/SoundFigures.h"

namespace {

namespace fs = std::filesystem;
using soundcheck::Figures;

// Sounds of a kind are heard one after the other and should sit together.
struct Group {
    // The checks in main look up "taps", "cheers", "rewards" and "music" by these exact words. A
    // group renamed here alone would be looked up as a new entry with a middle of 0.
    const char* name;
    std::vector<std::string> sounds;
    bool touch;  // answers a finger: must start at once
};
// Every baked sound has to be listed here, or its row is marked as being in no group. A listed
// name that was not baked is passed over.
const std::vector<Group> kGroups = {
    {"taps", {"tap", "click", "pop", "not-yet", "switch", "ding", "whoosh", "tray"}, true},
    {"cheers", {"cheer-1", "cheer-2", "cheer-3", "cheer-4", "cheer-5", "cheer-6", "voice-1", "voice-2", "voice-3",
                "voice-4", "voice-5", "yay"}, false},
    {"rewards", {"coin", "sparkle", "bell"}, true},
    {"cooking", {"pour", "boil", "sizzle", "video-sizzle", "meat-frying", "shake-blender", "pizza-oven",
                 "pasta-boil", "pasta-sauce", "splash", "chew"}, false},
    {"music", {"music", "lullaby", "video-music"}, false},
};
// The volume the scenes play a sound at, where it is not 1.
const std::map<std::string, double> kPlayedAt = {{"music", 0.8}, {"lullaby", 0.7}, {"video-music", 0.8}};

// Several fault texts below spell out the limits in words, such as "over -1 dBFS" or "less than 5
// dB", so a changed number needs its text changed too.
constexpr double kMostPeakDb = -1;
// Allowed on either side of the group's middle, so the loudest and the quietest sound of a group
// may lie up to 6 dB apart.
constexpr double kGroupSpreadDb = 3;
constexpr double kMusicUnderDb = 5;
constexpr double kMostHighShare = 0.10;
// Written as a positive number but compared negated, because the measured loss is negative: a
// sound at -7 dB is marked, one at -5 dB is not. kMostSeamDipDb works the same way.
constexpr double kMostTabletLossDb = 6;
constexpr double kMostOnsetMs = 10;
constexpr double kMostSeamDipDb = 3;
// The limiter catches a moment; it should not have to squash it.
constexpr double kMostLimitingDb = 6;

// One line of the first table. The row is filled in stages: the figures while baking, the group
// and its faults once all sounds are measured, and the remaining faults last.
struct Row {
    std::string name;
    Figures figures;
    double played = 0;  // loudness at the volume it is played at
    bool loop = false;
    std::string group;
    std::vector<std::string> faults;
};

// The format must take exactly one double. Text longer than 31 characters is cut off.
std::string figure(double v, const char* format = "%.1f") {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path folder = fs::path(TB_CONTENT_DIR) / "sounds";
    std::vector<fs::path> orders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--order") == 0 && i + 1 < argc)
            orders.emplace_back(argv[++i]);
        else
            folder = argv[i];
    }
    engine::SoundFolder recipes(folder);
    // The mixes below hold pointers into this map. Entries of a std::map stay where they are when
    // others are added, but none may be erased while a mix uses it.
    std::map<std::string, engine::PcmClip> clips;
    std::vector<Row> rows;
    for (const std::string& name : engine::bakingOrder(folder)) {
        std::string problem;
        const engine::SoundRecipe* recipe = recipes.recipe(name, &problem);
        Row row{name, {}, 0, false, "-", {}};
        // The sound keeps its row, so that the fault is printed and counted, but it gets no clip,
        // and the moments below then find a null pointer for it.
        if (!recipe) {
            row.faults.push_back("no usable recipe: " + problem);
            rows.push_back(row);
            continue;
        }
        clips[name] = engine::synthesise(*recipe);
        row.loop = recipe->loop;
        row.figures = soundcheck::measure(clips[name], recipe->loop);
        const auto played = kPlayedAt.find(name);
        // A volume is a factor and loudness is in decibels, so the volume is turned into decibels
        // and added. A sound missing from kPlayedAt plays at 1, which adds 0.
        row.played = row.figures.loudness + (played == kPlayedAt.end() ? 0 : soundcheck::toDb(played->second));
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
    // The pointer goes straight into rows, so it holds only while rows is neither sorted nor
    // grown. Sorting is therefore done before the first call.
    auto rowOf = [&rows](const std::string& name) -> Row* {
        for (Row& r : rows)
            if (r.name == name) return &r;
        return nullptr;
    };

    // Each sound alone.
    std::map<std::string, double> middles;
    // Each group is gone through twice, because no sound can be compared with the middle before
    // the quietest and the loudest are known.
    for (const Group& group : kGroups) {
        double low = 1e9, high = -1e9;
        for (const std::string& name : group.sounds)
            if (Row* r = rowOf(name); r && r->faults.empty()) {
                r->group = group.name;
                low = std::min(low, r->played);
                high = std::max(high, r->played);
            }
        // Halfway between the two extremes, not the average: sounds at -20, -19 and -13 give
        // -16.5. A group with no usable sound gets 0, as the two start values cancel out.
        middles[group.name] = (low + high) / 2;
        for (const std::string& name : group.sounds) {
            Row* r = rowOf(name);
            if (!r || !r->faults.empty()) continue;
            // With that middle of -16.5, the sounds at -20 and -13 are both 3.5 dB away and both
            // marked, while the one at -19 is only 2.5 away and passes.
            if (std::fabs(r->played - middles[group.name]) > kGroupSpreadDb)
                r->faults.push_back("loudness " + figure(r->played - middles[group.name], "%+.1f") + " dB from its group's middle");
            if (group.touch && r->figures.onsetMs > kMostOnsetMs) r->faults.push_back("starts late");
        }
    }
    // The quietest of the three groups sets the bar for the music. Cooking sounds are left out of
    // it.
    const double effects = std::min({middles["taps"], middles["cheers"], middles["rewards"]});
    for (Row& r : rows) {
        // A fault together with a length of 0 means that nothing was measured. Checking such a
        // row's empty figures would only add faults that say nothing about the sound.
        if (!r.faults.empty() && r.figures.seconds == 0) continue;
        const Figures& f = r.figures;
        if (r.group == "-") r.faults.push_back("in no group of the sound check");
        if (f.peakDb > kMostPeakDb) r.faults.push_back("peaks over -1 dBFS");
        if (f.highShare > kMostHighShare) r.faults.push_back("harsh: over 10 % above 8 kHz");
        if (f.tabletLossDb < -kMostTabletLossDb) r.faults.push_back("lost on a tablet speaker");
        if (r.loop && f.seamDipDb < -kMostSeamDipDb) r.faults.push_back("dips at its seam");
        // The jump from the last sample back to the first may be as large as the largest step
        // within the sound, plus 1 % for rounding: with 0.0500 inside, 0.0505 still passes.
        if (r.loop && f.seamStep > f.largestStep * 1.01) r.faults.push_back("clicks at its seam");
        // With the effects at -16, music played at -20 is marked, since it has to be at -21 or
        // lower.
        if (r.group == "music" && r.played > effects - kMusicUnderDb) r.faults.push_back("music less than 5 dB under the effects");
        if (r.group == "taps" && r.played <= middles["music"]) r.faults.push_back("a tap under the music");
    }

    int faults = 0;
    std::printf("| sound | group | s | peak dBFS | LUFS | played LUFS | onset ms | >8 kHz %% | tablet dB | loop start dBFS | seam step | seam dip dB | faults |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        const Figures& f = r.figures;
        std::string faultText;
        for (const std::string& fault : r.faults) faultText += (faultText.empty() ? "" : "; ") + fault;
        faults += static_cast<int>(r.faults.size());
        std::printf("| %s | %s | %.2f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %s | %s | %s | %s |\n", r.name.c_str(),
                    r.group.c_str(), f.seconds, f.peakDb, f.loudness, r.played, f.onsetMs, f.highShare * 100,
                    f.tabletLossDb, r.loop ? figure(f.startDb).c_str() : "", r.loop ? figure(f.seamStep, "%.4f").c_str() : "",
                    r.loop ? figure(f.seamDipDb).c_str() : "", faultText.empty() ? "ok" : faultText.c_str());
    }

    // The loud moments, every cheer with every voice over the music at several places.
    struct Moment {
        std::string name;
        // Starts far below any real level, so that the first mix with sound in it replaces all
        // three.
        double worstIn = -200, worstOut = -200, loudest = -200;
        int combinations = 0, clippedBeforeLimiter = 0;
    };
    // Looks up with find, since the map's own brackets would add an empty clip for an unknown
    // name.
    auto clip = [&clips](const std::string& name) -> const engine::PcmClip* {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : &it->second;
    };
    auto copiesOf = [&recipes](const std::string& name) {
        const engine::SoundRecipe* recipe = recipes.recipe(name);
        return recipe ? recipe->copies : 3;
    };
    std::vector<Moment> moments;
    // Mixes one combination and keeps the worst figures of the moment. The highest sum and the
    // highest output are tracked apart, so they may come from different mixes.
    auto run = [&](Moment& moment, std::vector<engine::MomentVoice> voices, double seconds) {
        double before = 0;
        const std::vector<float> mix = engine::mixMoment(voices, seconds, &before);
        moment.worstIn = std::max(moment.worstIn, soundcheck::toDb(before));
        // The loudness of the mix that peaks highest, the one shown.
        const double out = soundcheck::peakDb(mix);
        if (out > moment.worstOut) {
            moment.worstOut = out;
            moment.loudest = soundcheck::loudestMoment(mix);
        }
        ++moment.combinations;
        // A sum above 1 is past full scale and would have been cut off without the limiter.
        if (before > 1) ++moment.clippedBeforeLimiter;
    };
    const double musicSeconds = clip("music") ? clips["music"].frames() / double(engine::kSampleRate) : 0;
    for (const char* reward : {"cleaned table", "finished dish"}) {
        Moment moment{reward};
        const bool table = std::strcmp(reward, "cleaned table") == 0;
        // 6 cheers, 5 voices and 4 places in the music make 120 mixes for each reward. The places
        // are quarters of its length: music of 60 seconds is entered at 0, 15, 30 and 45.
        for (int cheer = 1; cheer <= 6; ++cheer)
            for (int voice = 1; voice <= 5; ++voice)
                for (int place = 0; place < 4; ++place) {
                    std::vector<engine::MomentVoice> voices = {
                        {clip("music"), 0, 0.8, true, musicSeconds * place / 4},
                        {clip("cheer-" + std::to_string(cheer))},
                        {clip("voice-" + std::to_string(voice))}};
                    if (table) {
                        voices.push_back({clip("sparkle")});
                        voices.push_back({clip("coin")});
                    } else {
                        voices.push_back({clip("bell")});
                    }
                    run(moment, voices, 3);
                }
        moments.push_back(moment);
    }
    {
        // Six taps in a second; past its copies a new ring stops the oldest.
        Moment moment{"the bell tapped six times in a second"};
        std::vector<engine::MomentVoice> voices;
        const int copies = copiesOf("ding");
        for (int tap = 0; tap < 6; ++tap) {
            voices.push_back({clip("ding"), tap / 6.0});
            // With 3 copies, the fourth tap at 0.5 s stops the first ring, the fifth stops the
            // second, and the sixth the third, so no more than 3 sound at once.
            if (tap >= copies) voices[static_cast<std::size_t>(tap - copies)].stopAt = tap / 6.0;
        }
        run(moment, voices, 3);
        moments.push_back(moment);
    }
    {
        Moment moment{"two pops in one frame"};
        run(moment, {{clip("pop")}, {clip("pop")}, {clip("music"), 0, 0.8, true}}, 1);
        moments.push_back(moment);
    }
    std::printf("\n| moment | mixes | sum peak dBFS | clipped before the limiter | out peak dBFS | LUFS of that mix | faults |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Moment& m : moments) {
        std::string faultText;
        if (m.worstOut > kMostPeakDb) faultText = "peaks over -1 dBFS";
        // How far the sum stands above the ceiling is how much the limiter has to take away. With
        // a ceiling of -1, a sum of +4 needs 5 dB and passes, and one of +6 needs 7 and is marked.
        if (m.worstIn - soundcheck::toDb(engine::kLimiterCeiling) > kMostLimitingDb)
            faultText += std::string(faultText.empty() ? "" : "; ") + "the limiter squashes it by over 6 dB";
        // A moment counts as one fault even when both texts apply, whereas a sound's row counts
        // each of its faults.
        if (!faultText.empty()) ++faults;
        std::printf("| %s | %d | %.1f | %d | %.1f | %.1f | %s |\n", m.name.c_str(), m.combinations, m.worstIn,
                    m.clippedBeforeLimiter, m.worstOut, m.loudest, faultText.empty() ? "ok" : faultText.c_str());
    }
    if (!orders.empty()) {
        std::printf("\n| whole order | s | voices | sum peak dBFS | out peak dBFS | LUFS | faults |\n|---|---|---|---|---|---|---|\n");
        for (const fs::path& order : orders) {
            // mixOrder is given the folder above the sounds, so a SOUNDS_DIR used together with
            // --order has to lie inside a whole content folder.
            const soundcheck::OrderMix mix = soundcheck::mixOrder(folder.parent_path(), order, clips);
            // Only the first reason is kept. A problem with the run itself comes first, because
            // the figures of such a run should not be judged.
            std::string faultText = mix.problem;
            if (faultText.empty() && mix.outPeakDb > kMostPeakDb) faultText = "peaks over -1 dBFS";
            if (faultText.empty() && mix.sumPeakDb - soundcheck::toDb(engine::kLimiterCeiling) > kMostLimitingDb)
                faultText = "the limiter squashes it by over 6 dB";
            if (faultText.empty() && mix.voices == 0) faultText = "no sound played";
            if (!faultText.empty()) ++faults;
            std::printf("| %s | %.0f | %d | %.1f | %.1f | %.1f | %s |\n", order.filename().string().c_str(), mix.seconds,
                        mix.voices, mix.sumPeakDb, mix.outPeakDb, mix.loudest, faultText.empty() ? "ok" : faultText.c_str());
        }
    }
    std::printf("\n%d fault%s\n", faults, faults == 1 ? "" : "s");
    // Without --check the faults are only printed and the exit code stays 0.
    return check && faults > 0 ? 1 : 0;
}
