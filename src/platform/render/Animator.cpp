/*
 * Plays named clips by swapping sprite pictures and offsetting one transform property of target
 * objects. awake binds each track to its target and records the rest value, which must happen
 * before play can find a clip. play and restart set the clip name and clock, update advances the
 * clock, and apply derives the pose from rest value and time. Since no pose builds on the previous
 * one, errors do not add up over frames.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

namespace {

// Reads the property that pose writes for the same motion; the two switches must stay in step, or
// the rest value would be of the wrong kind.
Vec3 propertyOf(const Object& o, CycleMotion motion) {
    switch (motion) {
        case CycleMotion::Wobble:
            return o.localEulerAngles();
        case CycleMotion::Squash:
            return o.localScale();
        case CycleMotion::Bob:
            return o.localPosition();
    }
    return {};
}

// Writes rest moved by offset v into the axes the motion animates, and no others.
void pose(Object& o, CycleMotion motion, Vec3 rest, float v) {
    switch (motion) {
        case CycleMotion::Wobble: {
            Vec3 e = o.localEulerAngles();
            e.z = rest.z + v;
            o.setLocalEulerAngles(e);
            return;
        }
        case CycleMotion::Squash: {
            Vec3 s = o.localScale();
            // Squash scales the rest value instead of adding to it: with rest 2 on both axes and v
            // = 0.1, x becomes 2.2 and y 1.8. An offset of 0 gives back the rest scale, which
            // resetToDefaultPose relies on.
            s.x = rest.x * (1 + v);
            s.y = rest.y * (1 - v);
            o.setLocalScale(s);
            return;
        }
        case CycleMotion::Bob: {
            Vec3 p = o.localPosition();
            p.y = rest.y + v;
            o.setLocalPosition(p);
            return;
        }
    }
}

// Runs for each bound frame track of the clip on every update, so a picture already showing is not
// assigned again.
void showPicture(Sprite& sprite, const Picture& picture) {
    if (!(sprite.picture == picture)) sprite.picture = picture;
}

}  // namespace

void Animator::declare(ClassDecl<Animator>& d) {
    d.field("clip", &Animator::clip).field("speed", &Animator::speed).field("playOnAwake", &Animator::playOnAwake);
}

TB_REGISTER(Animator)

void Animator::awake() { bindTracks(); }

void Animator::reportTrack(const std::string& clipName, const char* kind, const std::string& problem) const {
    debugLog().write(ContentContext::prefix() + "animator on \"" + object().name() + "\": " + kind + " of clip \"" +
                     clipName + "\" " + problem);
}

// A track with a problem is reported and skipped while the rest still bind. Entries are appended,
// so a second run on the same state would bind every track twice.
void Animator::bindTracks() {
    State& s = *m_state;
    for (FrameTrack* track : object().findComponents<FrameTrack>()) {
        if (const std::string problem = track->problem(); !problem.empty()) {
            reportTrack(track->clip, "FrameTrack", problem);
            continue;
        }
        Object* target = object().findChild(track->target).get();
        Sprite* sprite = target ? target->findComponent<Sprite>() : nullptr;
        if (!sprite) {
            reportTrack(
                track->clip, "FrameTrack",
                "targets \"" + track->target + "\", " + (target ? "which has no Sprite" : "which is not there"));
            continue;
        }
        // The picture showing at this moment becomes the rest picture, so binding has to come
        // before anything animates the sprite.
        s.frames.push_back({Ref<FrameTrack>(track), Ref<Sprite>(sprite), sprite->picture});
    }
    for (CycleTrack* track : object().findComponents<CycleTrack>()) {
        if (const std::string problem = track->problem(); !problem.empty()) {
            reportTrack(track->clip, "CycleTrack", problem);
            continue;
        }
        Object* target = object().findChild(track->target).get();
        if (!target) {
            reportTrack(track->clip, "CycleTrack", "targets \"" + track->target + "\", which is not there");
            continue;
        }
        s.cycles.push_back(
            {Ref<CycleTrack>(track), ObjectRef(target), track->motion, propertyOf(*target, track->motion)});
    }
}

// Looks at the live tracks, so a clip whose tracks have all been destroyed no longer counts.
bool Animator::hasClip(std::string_view name) const {
    const auto named = [name](const auto& bound) {
        const auto* track = bound.track.get();
        return track && track->clip == name;
    };
    return std::any_of(m_state->frames.begin(), m_state->frames.end(), named) ||
           std::any_of(m_state->cycles.begin(), m_state->cycles.end(), named);
}

void Animator::play(std::string_view name) {
    // The stand-in for a missing animator: its use has been reported already.
    if (!attached()) return;
    if (!hasClip(name)) {
        debugLog().write(ContentContext::prefix() + "animator on \"" + object().name() + "\" has no clip \"" +
                         std::string(name) + "\"");
        return;
    }
    // Another clip may animate other targets, which would otherwise stay frozen in mid-motion.
    // Replaying the same clip skips this, as apply overwrites the same targets.
    if (!m_state->current.empty() && m_state->current != name) resetToDefaultPose();
    restart(name);
}

void Animator::restart(std::string_view name) {
    m_state->current = std::string(name);
    m_state->time = 0;
    // Frozen while disabled: the pose changes once it runs again.
    if (isActiveAndEnabled()) apply();
}

// Only the first enabling looks at playOnAwake. Later ones start the current clip again from time
// 0, whether it was the default clip or one chosen through play.
void Animator::onEnable() {
    State& s = *m_state;
    if (!s.enabledBefore) {
        s.enabledBefore = true;
        if (playOnAwake && !clip.empty()) play(clip);
        return;
    }
    // The copy keeps the view passed to restart from pointing into the very string that restart
    // assigns.
    if (!s.current.empty()) restart(std::string(s.current));
}

void Animator::update() {
    if (m_state->current.empty()) return;
    // A negative speed counts as 0, so the clock never runs backwards; a frame of 0.02 s at speed
    // 2 adds 0.04. Summing in double keeps small steps from being lost once the time has grown
    // large.
    m_state->time += static_cast<double>(engine().time().deltaTime) * std::max(speed, 0.0f);
    apply();
}

void Animator::apply() {
    State& s = *m_state;
    for (const BoundFrames& bound : s.frames) {
        const FrameTrack* track = bound.track.get();
        Sprite* sprite = bound.sprite.get();
        // Tracks and targets can be destroyed after binding, so each reference is looked up again
        // and a dead one skipped.
        if (!track || !sprite || track->clip != s.current) continue;
        const Picture* picture = track->pictureAt(s.time);
        // When the track has no picture for this time, the sprite goes back to its rest picture.
        showPicture(*sprite, picture ? *picture : bound.rest);
    }
    for (const BoundCycle& bound : s.cycles) {
        const CycleTrack* track = bound.track.get();
        Object* target = bound.target.get();
        if (!track || !target || track->clip != s.current) continue;
        // Uses the motion stored at binding, not the track's present one, because rest holds the
        // property of that motion.
        pose(*target, bound.motion, bound.rest, track->offsetAt(s.time));
    }
}

// Restores the targets of every clip, not just the current one. The clip name stays set, so
// without a following restart the next update plays that clip on from time 0.
void Animator::resetToDefaultPose() {
    if (!attached()) return;
    State& s = *m_state;
    for (const BoundFrames& bound : s.frames)
        if (Sprite* sprite = bound.sprite.get()) showPicture(*sprite, bound.rest);
    for (const BoundCycle& bound : s.cycles)
        if (Object* target = bound.target.get()) pose(*target, bound.motion, bound.rest, 0);
    s.time = 0;
}

}  // namespace engine
