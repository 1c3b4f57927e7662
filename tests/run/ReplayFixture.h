#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "support/FixtureScenes.h"

namespace headless::testing {

// Logs the pointer events it gets, with the world point (drags only when the
// point moved, so a held finger stays quiet), and each frame with the back key.
class PointerProbe : public engine::BehaviourOf<PointerProbe> {
public:
    TB_TYPE(PointerProbe)
    void update() override;
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

private:
    engine::Vec3 m_last;
};

// Refers to objects the way game behaviours do, for Class.Field targets.
class Seating : public engine::BehaviourOf<Seating> {
public:
    TB_TYPE(Seating)
    static void declare(engine::ClassDecl<Seating>& d) {
        d.field("host", &Seating::host)
            .field("seats", &Seating::seats)
            .field("box", &Seating::box)
            .field("count", &Seating::count);
    }
    engine::ObjectRef host;
    engine::Array<engine::ObjectRef> seats;
    engine::Ref<engine::BoxCollider> box;
    int count = 0;
};

// "Hall", with a camera tagged MainCamera at z -10 showing -8.9..8.9 by -5..5:
//   Main Camera
//   Hall (0, 1)
//     Table 1 (2, 0) -> Bubble (sprite order 3, alpha 0.5)
//   Button (-3, -2) box 2x2 centred 1 right of it, probe
//   Shelf (4, 0)  -> A, B (+1, 0), C (+2, 0), "1" (0, -1): a child named by a number
//   Twin (inactive, at 7, 3) ; Room -> Twin (active, at -6, 3)
//   Ghost (inactive, at 1, -4) ; Door.Left (-1, 4)
//   Seats with Seating: host=Shelf, seats=[Button, Bubble], box=Button's collider
std::unique_ptr<engine::testkit::FixtureScenes> makeHallScenes();

}  // namespace headless::testing
