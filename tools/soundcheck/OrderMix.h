#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/Synth.h"

namespace soundcheck {

// What the speaker gives out over a whole replayed order.
struct OrderMix {
    std::string problem;  // empty when the replay ran
    double seconds = 0;
    int voices = 0;
    double sumPeakDb = -200;  // before the limiter
    double outPeakDb = -200;
    double loudest = -200;    // LUFS, the loudest 400 ms
};

// Plays a replay script headless from the hall, keeps every voice the game
// starts and stops, and mixes them through the backends' chain with the
// baked clips.
OrderMix mixOrder(const std::filesystem::path& contentDir, const std::filesystem::path& replay,
                  const std::map<std::string, engine::PcmClip>& clips);

}  // namespace soundcheck
