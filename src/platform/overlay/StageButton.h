#pragma once

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/reflect/ClassDecl.h"

namespace engine {

// A button of a scene the engine runs itself (an overlay such as the house
// video or the grown-ups gate): it grows under the finger with a click, and a
// touch that lifts on it calls message by name on target, with argument
// (methods that take none ignore it). Needs a BoxCollider.
class StageButton final : public ComponentOf<StageButton> {
public:
    TB_TYPE(StageButton)
    static void declare(ClassDecl<StageButton>& d);

    static constexpr float kPressedScale = 1.15f;

    ObjectRef target;
    std::string message;
    int argument = 0;
    SoundClip pressSound;

    void awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    bool under(const PointerEvent& e) const;

    Vec3 m_restScale = Vec3::one();
};

}  // namespace engine
