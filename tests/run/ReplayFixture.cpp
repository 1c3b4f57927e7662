/*
 * Builds the "Hall" scene that the replay tests aim their scripts at, and logs the pointer events
 * and back keys that reach its one probe. The probe sits on Button, so a press on another object
 * leaves no line of its own. Parents are created before their children, and the Seating component
 * comes last because its fields refer to Shelf, Button, Bubble and Button's collider.
 */
#include "run/ReplayFixture.h"

#include "run/NumberText.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace headless::testing {

namespace {

void say(const engine::PointerEvent& e, const engine::Object& o, const char* what) {
    engine::debugLog().write(o.name() + " " + what + " " +
                             headless::pointText(engine::Vec2{e.worldPosition.x, e.worldPosition.y}));
}

}  // namespace

void PointerProbe::update() {
    if (engine().input().backKeyDown()) engine::debugLog().write(object().name() + " saw the back key");
}

void PointerProbe::onPointerDown(const engine::PointerEvent& e) {
    // The press point counts as already reported, so a drag event that is still at that point
    // stays quiet.
    m_last = e.worldPosition;
    say(e, object(), "down");
}

void PointerProbe::onPointerDrag(const engine::PointerEvent& e) {
    if (e.worldPosition == m_last) return;
    m_last = e.worldPosition;
    say(e, object(), "drag");
}

void PointerProbe::onPointerUp(const engine::PointerEvent& e) { say(e, object(), "up"); }

std::unique_ptr<engine::testkit::FixtureScenes> makeHallScenes() {
    auto scenes = std::make_unique<engine::testkit::FixtureScenes>();
    scenes->add("Hall", [](engine::Scene& s) {
        auto& camera = s.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setPosition({0, 0, -10});
        camera.addComponent<engine::Camera>();

        auto& hall = s.createObject("Hall");
        hall.setPosition({0, 1, 0});
        auto& table = s.createObject("Table 1", &hall);
        table.setLocalPosition({2, 0, 0});
        auto& bubble = s.createObject("Bubble", &table);
        auto& sprite = bubble.addComponent<engine::Sprite>();
        sprite.sortOrder = 3;
        sprite.setAlpha(0.5f);

        auto& button = s.createObject("Button");
        button.setPosition({-3, -2, 0});
        auto& box = button.addComponent<engine::BoxCollider>();
        box.size = {2, 2, 1};
        // The centre is relative to the object: -3 + 1 puts the box around (-2, -2), covering x -3
        // to -1 and y -3 to -1. The tests expect a tap on Button at that centre, not at the
        // object's own position.
        box.center = {1, 0, 0};
        button.addComponent<PointerProbe>();

        auto& shelf = s.createObject("Shelf");
        shelf.setPosition({4, 0, 0});
        s.createObject("A", &shelf);
        s.createObject("B", &shelf).setLocalPosition({1, 0, 0});
        s.createObject("C", &shelf).setLocalPosition({2, 0, 0});
        // This name looks like a child index. The path Shelf/2 in the run tests matches no child's
        // name and lands on C, the child at index 2, at x 4 + 2 = 6.
        s.createObject("1", &shelf).setLocalPosition({0, -1, 0});

        auto& twinOff = s.createObject("Twin");
        twinOff.setPosition({7, 3, 0});
        twinOff.setActive(false);
        auto& room = s.createObject("Room");
        s.createObject("Twin", &room).setPosition({-6, 3, 0});
        auto& ghost = s.createObject("Ghost");
        ghost.setPosition({1, -4, 0});
        ghost.setActive(false);
        s.createObject("Door.Left").setPosition({-1, 4, 0});

        auto& seats = s.createObject("Seats").addComponent<Seating>();
        seats.host = &shelf;
        // Only indexes 0 and 1 exist; the skip test uses seats[5] as a target that can't be found.
        seats.seats = {engine::ObjectRef(&button), engine::ObjectRef(&bubble)};
        seats.box = &box;
    });
    return scenes;
}

TB_REGISTER(PointerProbe)
TB_REGISTER(Seating)

}  // namespace headless::testing
