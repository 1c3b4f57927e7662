#pragma once

// The shipped game's scenes in a headless engine with its preferences in a
// file, and a child's (or a grown-up's) finger: taps on the game's objects,
// and on the keys of the grown-ups gate as it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/BuildOrder.h"
#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/gate/LinkGate.h"
#include "platform/input/Input.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/FilePrefStore.h"
#include "platform/services/RecordingAppServices.h"
#include "support/FixtureScenes.h"

namespace engine::testkit {

class ShippedGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    ShippedGame(const std::filesystem::path& prefsFile, const char* scene) {
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        eng.setPrefs(std::make_unique<FilePrefStore>(prefsFile));
        auto app = std::make_unique<RecordingAppServices>();
        links = app.get();
        eng.setApp(std::move(app));
        loaded = eng.loadSceneNow(scene);
        eng.step(kFrame);
    }

    // A finger lands on the object (in the gate, when it shows) and lifts a
    // few frames later; then the button's pressed pause passes.
    void tap(const std::string& path) {
        Engine& shown = eng.overlay().showing() ? *eng.overlay().engine() : eng;
        ObjectRef target = shown.scene().find(path);
        if (!target) {
            ADD_FAILURE() << "nothing to tap at " << path;
            return;
        }
        const Vec3 p = shown.mainCamera()->worldToScreenPoint(target->position());
        eng.input().touchDown(0, {p.x, p.y});
        stepFrames(eng, 4);
        eng.input().touchUp(0, {p.x, p.y});
        stepFrames(eng, 24);
    }
    // Types on the gate's keys, past its pop-in, then taps the tick.
    void typeInGate(const std::string& digits) {
        stepSeconds(eng, 0.4);
        for (char digit : digits) tap("Panel/Asking/Keys/Key " + std::string(1, digit));
        tap("Panel/Asking/Keys/Key Enter");
    }
    // The gate's number, or a wrong one, as a grown-up reads it.
    std::string gateAnswer(bool right) {
        GrownUpsGate* gate = eng.linkGate().gate();
        if (!gate) return {};
        return std::to_string(right ? gate->number() : (gate->number() == 987 ? 123 : 987));
    }
    void passGate() { typeInGate(gateAnswer(true)); }
    void back() {
        eng.input().backKey();
        stepFrames(eng, 2);
    }
    bool active(const std::string& path) {
        ObjectRef o = eng.scene().findAny(path);
        return o && o->activeInHierarchy();
    }

    JsonSceneSource scenes{std::filesystem::path(TB_CONTENT_DIR) / "scenes"};
    Engine eng;
    RecordingAppServices* links = nullptr;
    bool loaded = false;
};

}  // namespace engine::testkit
