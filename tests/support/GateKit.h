#pragma once

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/gate/LinkGate.h"
#include "support/TempDir.h"
#include "support/TextScenes.h"

namespace engine::testkit {

// The shipped grown-ups gate among a test's scenes.
inline void addShippedGate(TextScenes& scenes) {
    scenes.add(LinkGate::kSceneName,
               readTextFile(std::filesystem::path(TB_CONTENT_DIR) / "scenes" / (std::string(LinkGate::kSceneName) + ".json")));
}

// What a grown-up types on the gate that shows: its number, or a wrong one
// of three digits; empty when no gate shows. The number is drawn in the
// gate's first frame.
inline std::string gateAnswer(Engine& eng, bool right) {
    eng.step(1.0 / 60);
    GrownUpsGate* gate = eng.linkGate().gate();
    if (!gate) return {};
    const int number = gate->number();
    return std::to_string(right ? number : (number == 987 ? 123 : 987));
}

// Types the answer on the gate's keys (straight to the gate, not by touch)
// and gives it, then lets the gate go.
inline void answerGate(Engine& eng, bool right) {
    const std::string typed = gateAnswer(eng, right);
    if (GrownUpsGate* gate = eng.linkGate().gate()) {
        for (char digit : typed) gate->key(digit - '0');
        gate->key(GrownUpsGate::kEnter);
    }
    eng.step(1.0 / 60);
}

}  // namespace engine::testkit
