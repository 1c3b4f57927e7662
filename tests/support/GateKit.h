#pragma once

#include <filesystem>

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

// The answer button with the right (or a wrong) answer of the gate that
// shows, from 0; -1 when no gate shows. The gate's sum is drawn in its first frame.
inline int gateButton(Engine& eng, bool right) {
    eng.step(1.0 / 60);
    GrownUpsGate* gate = eng.linkGate().gate();
    if (!gate) return -1;
    const int sum = gate->sum().first + gate->sum().second;
    for (int i = 0; i < static_cast<int>(gate->answers.size()); ++i)
        if ((gate->answerOn(i) == sum) == right) return i;
    return -1;
}

// Answers the gate that shows, rightly or wrongly, and lets it go.
inline void answerGate(Engine& eng, bool right) {
    const int button = gateButton(eng, right);
    if (GrownUpsGate* gate = eng.linkGate().gate(); gate && button >= 0) gate->answer(button);
    eng.step(1.0 / 60);
}

}  // namespace engine::testkit
