/*
 * Turns a press and its lift into a wobble or shake with a sound. At the press, answererAt settles
 * who will answer: a ray finds what takes the tap, the draw list finds the picture on top, and the
 * picture's parents lead to the whole thing. The press waits in m_presses until its finger lifts,
 * slides away or vanishes. A lift in place plays the answer, and m_motions keeps the pose from
 * before each running wobble so that quick repeated taps cannot leave the thing bent.
 */
#include "effects/TouchAnswer.h"

#include <algorithm>
#include <cmath>

#include "frame/TapButton.h"
#include "frame/dg.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/overlay/StageButton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"

namespace game {

namespace {

// Smaller than this a thing is not there.
constexpr float kLeast = 1e-3f;

float viewArea(const engine::Camera& camera) {
    const engine::Vec2 low = camera.worldMin(), high = camera.worldMax();
    return (high.x - low.x) * (high.y - low.y);
}

// The product is taken without its sign because a mirrored thing has a negative scale. With a view
// of 10 by 20 the limit is 100: a 10 by 10 picture is a backdrop, a 9 by 10 one is not.
bool largeArea(float width, float height, float view) {
    return std::abs(width * height) >= view * TouchAnswer::kBackdropShare;
}

bool hasPicture(const engine::Object& o) {
    return o.findComponent<engine::Sprite>() || o.findComponent<engine::FilledImage>();
}

// What the whole screen is made of, not a thing on it.
bool isBackdrop(const engine::Object& o, float view) {
    if (o.findComponent<engine::ScrollView>()) return true;
    const engine::Vec3 scale = o.lossyScale();
    if (const auto* sprite = o.findComponent<engine::Sprite>();
        sprite && largeArea(sprite->size.x * scale.x, sprite->size.y * scale.y, view))
        return true;
    // The touch area is measured as well, so a wide shade counts even when its sprite is small or
    // absent.
    if (const auto* collider = o.findComponent<engine::Collider>()) {
        const engine::Bounds b = collider->worldBounds();
        if (largeArea(b.max.x - b.min.x, b.max.y - b.min.y, view)) return true;
    }
    return false;
}

// A picture's parents that have a picture or a touch area of their own are
// the same thing: the bell and its dome, a card and the bottle drawn on it.
engine::Object& wholeThing(engine::Object& part, float view) {
    // The climb moves up only after a parent has passed both checks, so a picture directly under a
    // backdrop or a bare grouping object is its own thing.
    engine::Object* thing = &part;
    for (engine::Object* up = part.parentPtr(); up; up = up->parentPtr()) {
        if (!hasPicture(*up) && !up->findComponent<engine::Collider>()) break;
        if (isBackdrop(*up, view)) break;
        thing = up;
    }
    return *thing;
}

// Switched-off components do not count: a tap on a spent button falls through to the "not yet"
// answer.
bool takesTaps(const engine::Object& o) {
    const auto* button = o.findComponent<TapButton>();
    const auto* handle = o.findComponent<dg>();
    const auto* stage = o.findComponent<engine::StageButton>();
    return (button && button->enabled()) || (handle && handle->enabled()) || (stage && stage->enabled());
}

// Walks the draw list from its end, where the pictures drawn last lie on top, and returns the
// first one that is visible and contains the point.
const engine::Object* topPicture(const engine::Scene& scene, engine::Vec3 world, float view) {
    engine::DrawList list;
    list.collect(scene);
    const std::vector<engine::Drawable>& items = list.items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const std::optional<engine::ShownPicture> shown = engine::shownPicture(*it);
        if (!shown || !shown->drawn) continue;
        float alpha = 1;
        if (it->kind == engine::Drawable::Kind::Sprite)
            alpha = static_cast<const engine::Sprite&>(*it->component).color.a;
        else if (it->kind == engine::Drawable::Kind::Filled)
            alpha = static_cast<const engine::FilledImage&>(*it->component).color.a;
        if (alpha < TouchAnswer::kLeastAlpha) continue;
        // The part of a picture that its clip cuts away is not on the screen and cannot be tapped.
        if (it->clip && (world.x < it->clip->min.x || world.x > it->clip->max.x || world.y < it->clip->min.y ||
                         world.y > it->clip->max.y))
            continue;
        const engine::Object& o = *shown->object;
        // A thing shrunk to nothing has no inside.
        const engine::Vec3 scale = o.lossyScale();
        if (std::abs(scale.x) < kLeast || std::abs(scale.y) < kLeast) continue;
        // In the picture's own space a turned or scaled picture is a plain rectangle centred on
        // zero. The negated test also turns down a point that came out as NaN.
        const engine::Vec3 local = o.inverseTransformPoint(world);
        if (!(std::abs(local.x) <= shown->size.x / 2 && std::abs(local.y) <= shown->size.y / 2)) continue;
        // A backdrop is skipped rather than ending the search, so a picture beneath a shade is
        // still found; answererAt then notices the shade.
        if (isBackdrop(o, view)) continue;
        return &o;
    }
    return nullptr;
}

}  // namespace

void TouchAnswer::declare(engine::ClassDecl<TouchAnswer>& d) {
    d.field("answerSound", &TouchAnswer::answerSound).field("notYetSound", &TouchAnswer::notYetSound);
}

// An existing sound source is reused; a new one must not play by itself when it is added.
void TouchAnswer::start() {
    if (!object().findComponent<engine::SoundSource>())
        object().addComponent<engine::SoundSource>().playOnAwake = false;
}

const engine::Object* TouchAnswer::pictureAt(engine::Engine& eng, engine::Vec2 screen) {
    const engine::Camera* camera = eng.mainCamera();
    if (!camera) return nullptr;
    return topPicture(eng.scene(), camera->screenToWorldPoint({screen.x, screen.y, 0}), viewArea(*camera));
}

TouchAnswer::Answerer TouchAnswer::answererAt(engine::Vec2 screen) const {
    engine::Engine& eng = engine();
    const engine::Camera* camera = eng.mainCamera();
    // On a screen 1000 high, presses below 50 get no answer.
    if (!camera || screen.y < eng.screenSize().y * kRestingHandShare) return {};
    const engine::Ray ray = camera->screenPointToRay(screen);
    // The nearest touch area decides, as it does for the buttons.
    const std::vector<engine::RaycastHit> hits = eng.physics().raycastAll(ray, TapButton::kPressRayLength);
    if (!hits.empty() && takesTaps(*hits.front().object)) return {};

    const engine::Object* picture = pictureAt(eng, screen);
    if (!picture) return {};
    const float view = viewArea(*camera);
    engine::Object& thing = wholeThing(const_cast<engine::Object&>(*picture), view);
    // A working button or drag that a shade in front keeps from the finger cannot be used now.
    const auto* button = thing.findComponent<TapButton>();
    // Reached only when the front touch area takes no taps itself. If that area is a backdrop and
    // the thing would otherwise take the tap, the thing is blocked for now and answers "not yet".
    const bool shaded = takesTaps(thing) && !hits.empty() && isBackdrop(*hits.front().object, view);
    return {engine::ObjectRef(&thing), (button && !button->enabled()) || shaded};
}

void TouchAnswer::update() {
    const engine::Input& input = engine().input();
    if (input.touchCount() > 0) {
        for (const engine::Touch& touch : input.touches()) {
            if (touch.phase == engine::TouchPhase::Began) pressed(touch.fingerId, touch.position);
            if (touch.phase == engine::TouchPhase::Ended) released(touch.fingerId, touch.position);
        }
    } else {
        // A real mouse; on a phone the mouse only mirrors the first finger.
        if (input.mouseButtonDown()) pressed(TapButton::kMouseFinger, input.mousePosition());
        if (input.mouseButtonUp()) released(TapButton::kMouseFinger, input.mousePosition());
    }
    // Presses whose finger went without a proper lift (cancelled) are forgotten.
    std::erase_if(m_presses, [&](const Press& p) {
        if (p.finger == TapButton::kMouseFinger) return !input.mouseButton() && !input.mouseButtonUp();
        return std::none_of(input.touches().begin(), input.touches().end(),
                            [&](const engine::Touch& t) { return t.fingerId == p.finger; });
    });
}

// Who answers is fixed here and not at the lift: a button that its own tap switches off in between
// is not mistaken for one whose turn has not come. An older press of the same finger is replaced,
// so a finger has at most one.
void TouchAnswer::pressed(int finger, engine::Vec2 at) {
    std::erase_if(m_presses, [&](const Press& p) { return p.finger == finger; });
    const Answerer answerer = answererAt(at);
    if (answerer.thing) m_presses.push_back({finger, at, answerer});
}

void TouchAnswer::released(int finger, engine::Vec2 at) {
    const auto it = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.finger == finger; });
    if (it == m_presses.end()) return;
    // Copied because erasing the entry invalidates the iterator.
    const Press press = *it;
    m_presses.erase(it);
    const engine::Input& input = engine().input();
    const float moved = std::hypot(at.x - press.at.x, at.y - press.at.y);
    // The distance is a straight line: 3 across and 4 up make 5, which is compared with the slop
    // for this screen size.
    if (moved > input.scrollSlop(engine().screenSize()) || input.pressScrolls(finger)) return;
    answer(press.answerer);
}

void TouchAnswer::answer(const Answerer& answerer) {
    // The thing may have gone since the press.
    engine::Object* thing = answerer.thing.get();
    if (!thing) return;
    engine::TweenSystem& tweens = engine().tweens();
    // Finished motions go first; otherwise the loop below would put a thing back into a pose it
    // may have left long ago.
    std::erase_if(m_motions, [](const Motion& m) { return !m.thing || !m.tween.active(); });
    // Becomes 1 when this behaviour's own wobble was cut short, which lets the thing wobble again
    // without asking countMoving.
    int own = 0;
    for (Motion& m : m_motions) {
        if (m.thing.get() != thing) continue;
        // A wobble cut short by the next tap starts again from the pose before it.
        m.tween.kill();
        thing->setLocalScale(m.restScale);
        thing->setLocalEulerAngles(m.restRotation);
        own = 1;
    }
    std::erase_if(m_motions, [&](const Motion& m) { return m.thing.get() == thing; });
    const auto* handle = thing->findComponent<dg>();
    if ((own == 0 && tweens.countMoving(*thing) > 0) || (handle && handle->enabled())) {
        // Moving already, or in a hand: the level's own motion is not disturbed.
    } else {
        // The rest pose is read before the tween starts, since the next tap may have to restore
        // it.
        Motion motion{engine::ObjectRef(thing), {}, thing->localScale(), thing->localEulerAngles()};
        // The wobble is sized by the rest scale to look alike on large and small things: at a
        // scale of 2, the 0.12 in x becomes 0.24.
        motion.tween = answerer.notYet
                           ? tweens.punchRotation(*thing, {0, 0, kNotYetDegrees}, kSeconds, 6, 0.5f)
                           : tweens.punchScale(*thing, engine::Vec3::scale(kWobble, motion.restScale), kSeconds, 4,
                                               0.6f);
        m_motions.push_back(motion);
    }
    // Outside the branches above, so a thing left to its own motion is still heard.
    if (auto* voice = object().findComponent<engine::SoundSource>())
        voice->playOneShot(answerer.notYet ? notYetSound : answerSound);
}

TB_REGISTER(TouchAnswer)

}  // namespace game
