#pragma once

#include "frame/BannerTrio.h"

namespace game {

// A fish that flaps between its two frames and swims to and fro along the
// bottom of the scene, facing the way it swims.
class FishEffect final : public PlainBannerOf<FishEffect> {
public:
    TB_TYPE(FishEffect)
    static void declare(engine::ClassDecl<FishEffect>& d) {
        declareBanner(d);
        d.field("ObjFish1", &FishEffect::ObjFish1)
            .field("ObjFish2", &FishEffect::ObjFish2)
            .field("FishParent", &FishEffect::FishParent)
            .method("Fish1", &FishEffect::Fish1)
            .method("Fish2", &FishEffect::Fish2)
            .method("MovementObj1", &FishEffect::MovementObj1)
            .method("MovementObj2", &FishEffect::MovementObj2);
    }

    // The two frames of the fish, each with a sprite; one shows at a time.
    engine::ObjectRef ObjFish1;
    engine::ObjectRef ObjFish2;
    // The parent of both frames: the object that swims.
    engine::ObjectRef FishParent;

    void start() override;
    engine::Routine Fish1();
    engine::Routine Fish2();
    // Swims to the left end unflipped, then hands over to MovementObj2.
    void MovementObj1();
    // Swims to the right end flipped, then hands over to MovementObj1.
    void MovementObj2();

private:
    engine::Routine showFrame(bool showFirst);
    void swimTo(float x, bool flipped, const char* next);
};

}  // namespace game
