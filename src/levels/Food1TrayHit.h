#pragma once

#include "frame/BannerTrio.h"
#include "frame/TeaTriggerFlags.h"

namespace game {

// Watches the serving tray for the cup and would place it once the finger
// lifts; no release raises its MouseUp (see dg), so its wait never ends and
// Food1Trrigerhiting on the same spot serves the cup.
class Food1TrayHit final : public PlainBannerOf<Food1TrayHit> {
public:
    TB_TYPE(Food1TrayHit)
    static void declare(engine::ClassDecl<Food1TrayHit>& d) { declareBanner(d); }

    static constexpr float kHandleRemovalDelaySeconds = 0.1f;

    static inline bool& MouseUp = TeaTriggerFlags::TrayHitMouseUp;
    // The object that entered has left again.
    bool _IsExit = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    engine::Routine placeAfterRelease(engine::ObjectRef entering);
};

}  // namespace game
