#include "frame/BgSoundController.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace game {

void BgSoundController::awake() {
    engine::Scene& scene = engine().scene();
    if (instance && instance.get() != this) {
        // The object goes only at the frame's destruction point, after the
        // start phase that would begin its music: switched off first, the
        // copy never plays a note.
        object().setActive(false);
        scene.destroy(object());
        return;
    }
    instance = this;
    scene.keepAlive(object());
}

TB_REGISTER(BgSoundController)

}  // namespace game
