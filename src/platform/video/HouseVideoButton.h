#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/video/HouseVideoPlayer.h"

namespace engine {

// The house video's close (or skip) button: it grows under the finger with a
// click, and a touch that lifts on it leaves the video. Needs a BoxCollider.
class HouseVideoButton : public ComponentOf<HouseVideoButton> {
public:
    TB_TYPE(HouseVideoButton)
    static void declare(ClassDecl<HouseVideoButton>& d);

    static constexpr float kPressedScale = 1.15f;

    Ref<HouseVideoPlayer> player;
    SoundClip pressSound;

    void awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    bool under(const PointerEvent& e) const;

    Vec3 m_restScale = Vec3::one();
};

}  // namespace engine
