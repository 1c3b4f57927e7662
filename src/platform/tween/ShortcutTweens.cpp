// The one-call tweens: how each starts, reads its start and moves.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/ShortcutCurves.h"
#include "platform/tween/TweenRecords.h"

namespace engine {

using namespace tween_records;

// Common start of the shortcut tweens. It does not call begin, so the callers can still fill in
// the record and its flags; the start value is read in a later update, once any delay has run out.
// A negative duration counts as 0.
TweenRef TweenSystem::addShortcut(Id target, Id owner, Kind kind, float duration) {
    const std::uint32_t slot = allocate(target, owner, kind);
    m_hot[slot - 1].ease = Ease::EaseOutQuad;
    m_cold[slot - 1].time = std::max(0.0f, duration);
    return TweenRef(this, slot, m_cold[slot - 1].generation);
}

TweenRef TweenSystem::jump(Object& target, Vec3 end, float power, int jumps, float duration) {
    TweenRef ref = addShortcut(target.id(), target.id(), Kind::Jump, duration);
    // Fetched after addShortcut, because allocate may have grown the table.
    Cold& c = m_cold[ref.m_slot - 1];
    c.end = end;
    c.power = power;
    c.count = jumps;
    return ref;
}

TweenRef TweenSystem::localJump(Object& target, Vec3 end, float power, int jumps, float duration) {
    TweenRef ref = jump(target, end, power, jumps, duration);
    // Setting the flag this late is enough: the start is read when the tween begins, so both the
    // start and the writes use local space.
    m_hot[ref.m_slot - 1].flags |= kLocal;
    return ref;
}

TweenRef TweenSystem::addPunch(Object& target, Kind kind, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
    TweenRef ref = addShortcut(target.id(), target.id(), kind, duration);
    // The record's fields are shared between kinds: here end holds the size of the punch, not a
    // value to arrive at.
    Cold& c = m_cold[ref.m_slot - 1];
    c.end = punch;
    c.count = vibrato;
    c.shape = elasticity;
    return ref;
}

TweenRef TweenSystem::punchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    return addPunch(target, Kind::PunchScale, punch, duration, vibrato, elasticity);
}

TweenRef TweenSystem::punchRotation(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    return addPunch(target, Kind::PunchRotation, punch, duration, vibrato, elasticity);
}

TweenRef TweenSystem::shakeScale(Object& target, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    TweenRef ref = addShortcut(target.id(), target.id(), Kind::ShakeScale, duration);
    Cold& c = m_cold[ref.m_slot - 1];
    c.end = strength;
    c.count = vibrato;
    c.shape = randomness;
    c.fadeOut = fadeOut;
    // Drawn once and kept, so that each frame samples the same shake. An object outside a scene
    // gets the fixed seed 1.
    c.seed = target.scene() ? target.scene()->engine().random().next() : 1u;
    return ref;
}

TweenRef TweenSystem::scale(Object& target, float uniform, float duration) {
    TweenRef ref = addShortcut(target.id(), target.id(), Kind::ShortScale, duration);
    m_cold[ref.m_slot - 1].end = {uniform, uniform, uniform};
    return ref;
}

TweenRef TweenSystem::move(Object& target, Vec3 position, float duration) {
    TweenRef ref = addShortcut(target.id(), target.id(), Kind::ShortMove, duration);
    m_cold[ref.m_slot - 1].end = position;
    return ref;
}

TweenRef TweenSystem::localMove(Object& target, Vec3 position, float duration) {
    TweenRef ref = move(target, position, duration);
    m_hot[ref.m_slot - 1].flags |= kLocal;
    return ref;
}

TweenRef TweenSystem::fade(Sprite& sprite, float alpha, float duration) {
    // The sprite is the target, so the tween goes when the component does; its object is the
    // owner, so countFor and killShortcuts find the tween through the object.
    TweenRef ref = addShortcut(sprite.id(), sprite.object().id(), Kind::Fade, duration);
    // Single numbers travel in x; y and z stay unused.
    m_cold[ref.m_slot - 1].end = {alpha, 0, 0};
    return ref;
}

TweenRef TweenSystem::fill(FilledImage& image, float amount, float duration) {
    TweenRef ref = addShortcut(image.id(), image.object().id(), Kind::Fill, duration);
    m_cold[ref.m_slot - 1].end = {amount, 0, 0};
    return ref;
}

// Called by begin. raw must be what the target id resolves to: an Object for the transform kinds,
// a Component for Fade and Fill, since the casts from void* check nothing.
void TweenSystem::readShortcutStart(std::uint32_t slot, void* raw) {
    const Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    const bool local = h.flags & kLocal;
    switch (h.kind) {
        case Kind::Jump:
        case Kind::ShortMove: {
            const auto& o = *static_cast<Object*>(raw);
            c.start = local ? o.localPosition() : o.position();
            break;
        }
        case Kind::PunchScale:
        case Kind::ShakeScale:
        case Kind::ShortScale: c.start = static_cast<Object*>(raw)->localScale(); break;
        // Kept unwrapped, so the zero offset at the end writes back the same angles that were read
        // here.
        case Kind::PunchRotation: c.start = static_cast<Object*>(raw)->localEulerAngles(); break;
        case Kind::Fade:
            // A component of another type leaves the start at 0, and applyShortcut then skips it
            // as well.
            if (auto* s = dynamic_cast<Sprite*>(static_cast<Component*>(raw))) c.start.x = s->alpha();
            break;
        case Kind::Fill:
            if (auto* f = dynamic_cast<FilledImage*>(static_cast<Component*>(raw))) c.start.x = f->getFillAmount();
            break;
        default: break;
    }
}

// Writes the pose for a progress from 0 to 1: applyFrame calls it during the run, finishPass with
// exactly 1.
void TweenSystem::applyShortcut(std::uint32_t slot, void* raw, float progress) {
    const Hot& h = m_hot[slot - 1];
    const Cold& c = m_cold[slot - 1];
    const bool atEnd = progress >= 1.0f;
    // The end is forced to 1 because the Punch ease returns 0 there; a shortcut with that ease
    // still lands on its end value.
    const float eased = atEnd ? 1.0f : applyEase(h.ease, progress);
    // Unclamped, so that back and elastic eases can overshoot the end on their way.
    const auto lerped = [&] { return atEnd ? c.end : Vec3::lerpUnclamped(c.start, c.end, eased); };
    const auto place = [&](Vec3 p) {
        auto& o = *static_cast<Object*>(raw);
        if (h.flags & kLocal)
            o.setLocalPosition(p);
        else
            o.setPosition(p);
    };
    switch (h.kind) {
        // The eased value serves as the jump's time, so the ease bends the hops too: with
        // EaseOutQuad and two jumps, progress 0.5 becomes 0.75, the top of the second hop.
        // jumpPosition clamps it, so an overshooting ease holds at the end instead of passing it.
        case Kind::Jump: place(atEnd ? c.end : jumpPosition(c.start, c.end, c.power, c.count, eased)); break;
        case Kind::ShortMove: place(lerped()); break;
        case Kind::ShortScale: static_cast<Object*>(raw)->setLocalScale(lerped()); break;
        // Punches and shakes take the plain progress, as their legs carry their own easing;
        // setEase does not change them. The offset is added to the start read in begin, so a scale
        // set by other code meanwhile is overwritten.
        case Kind::PunchScale:
            static_cast<Object*>(raw)->setLocalScale(c.start + punchOffset(c.end, c.count, c.shape, progress));
            break;
        case Kind::PunchRotation:
            static_cast<Object*>(raw)->setLocalEulerAngles(c.start + punchOffset(c.end, c.count, c.shape, progress));
            break;
        case Kind::ShakeScale:
            static_cast<Object*>(raw)->setLocalScale(
                c.start + shakeOffset(c.end, c.count, c.shape, c.fadeOut, c.seed, progress));
            break;
        case Kind::Fade:
            if (auto* s = dynamic_cast<Sprite*>(static_cast<Component*>(raw))) s->setAlpha(lerped().x);
            break;
        case Kind::Fill:
            if (auto* f = dynamic_cast<FilledImage*>(static_cast<Component*>(raw))) f->setFillAmount(lerped().x);
            break;
        default: break;
    }
}

}  // namespace engine
