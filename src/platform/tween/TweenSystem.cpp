/*
 * Keeps tweens in two parallel tables, a small record read each frame and a larger one for the
 * rest, both addressed by a slot number that starts at 1. A request takes a slot, begin settles
 * the start and end values, and update steps the records that are not paused. Records reaching
 * their end are only queued during that pass; afterwards finishPass writes the final value, loops
 * or frees the slot, and runs the completion. Freeing a slot raises its generation, so older
 * references and queue entries no longer match. setFrame must precede the requests of its frame.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRecords.h"

namespace engine {

using namespace tween_records;

namespace {

constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4;
// A pass this close to its end counts as ended, so summed frame times that
// fall a hair short of the duration do not cost a whole extra frame.
constexpr double kEndSlack = 1e-5;
// How many tweens ahead of the one moving their objects are fetched, from
// how many tweens on (fewer objects fit in the caches, and it only costs).
constexpr std::size_t kPrefetchAhead = 32;
constexpr std::size_t kPrefetchFrom = 20000;
Vec3 masked(Vec3 base, Vec3 values, std::uint8_t mask) {
    return {(mask & kAxisX) ? values.x : base.x, (mask & kAxisY) ? values.y : base.y,
            (mask & kAxisZ) ? values.z : base.z};
}

// Applied per axis, so each angle is brought back into range on its own.
Vec3 wrapped(Vec3 degrees) { return {wrapDegrees(degrees.x), wrapDegrees(degrees.y), wrapDegrees(degrees.z)}; }

// The end angle moved by whole turns to lie within half a turn of the start.
float shorterWay(float start, float end) {
    // From 10 to 350 the difference is 340, so the end becomes -10 and the turn is 20 degrees
    // backwards. A difference of exactly 180 is left alone.
    if (std::fabs(end - start) > 180.0f) end += end > start ? -360.0f : 360.0f;
    return end;
}

Vec3 shorterWay(Vec3 start, Vec3 end) {
    return {shorterWay(start.x, end.x), shorterWay(start.y, end.y), shorterWay(start.z, end.z)};
}

}  // namespace


namespace {

// Relies on Move, Scale and Rotate being the first three kinds, numbered 0 to 2. It takes a plain
// number because Kind is private to TweenSystem.
bool isProperty(std::uint8_t kind) { return kind <= 2; }

// Scale has only a local form, so local makes no difference there.
Vec3 readProperty(const Object& o, int kind, bool local) {
    switch (kind) {
        case 0: return local ? o.localPosition() : o.position();
        case 1: return o.localScale();
        default: return wrapped(local ? o.localEulerAngles() : o.eulerAngles());
    }
}

// The axes outside the mask are read back from the object at each write, so other code may move
// them while the tween runs.
void writeProperty(Object& o, int kind, bool local, Vec3 value, std::uint8_t mask) {
    switch (kind) {
        case 0:
            if (local)
                o.setLocalPosition(masked(o.localPosition(), value, mask));
            else
                o.setPosition(masked(o.position(), value, mask));
            break;
        case 1: o.setLocalScale(masked(o.localScale(), value, mask)); break;
        default:
            if (local)
                o.setLocalEulerAngles(masked(o.localEulerAngles(), value, mask));
            else
                o.setEulerAngles(masked(o.eulerAngles(), value, mask));
            break;
    }
}

}  // namespace

TweenSystem::TweenSystem() {
    // Index 0 is taken by the empty name, which lets a record's name of 0 mean that no message is
    // sent.
    m_names.emplace_back();
    m_finished.reserve(64);
}

// Defaulted here and not in the header because the tables can only be destroyed where Hot and Cold
// are complete types.
TweenSystem::~TweenSystem() = default;

// Each slot is either active or on the free list, so waiting and paused tweens count as well.
std::size_t TweenSystem::count() const { return m_hot.size() - m_free.size(); }

// The kind fills the low two bits, the generation starts at bit 2 and the index at bit 34. Index
// 1, generation 3 and Scale (1) give 2^34 + 12 + 1. Keys stay distinct as long as indexes are
// below 2^30.
std::uint64_t TweenSystem::propertyKey(Id object, Kind kind) {
    return (static_cast<std::uint64_t>(object.index) << 34) | (static_cast<std::uint64_t>(object.generation) << 2) |
           static_cast<std::uint64_t>(kind);
}

// Slot 0 stands for no tween, as in a default TweenRef. The generation check rejects a reference
// whose slot has since gone to another tween.
bool TweenSystem::live(std::uint32_t slot, std::uint32_t generation) const {
    return slot != 0 && slot <= m_hot.size() && (m_hot[slot - 1].flags & kActive) &&
           m_cold[slot - 1].generation == generation;
}

std::uint32_t TweenSystem::allocate(Id target, Id owner, Kind kind) {
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        m_hot.emplace_back();
        m_cold.emplace_back();
        slot = static_cast<std::uint32_t>(m_hot.size());
    }
    // Taken only after the tables may have grown, since growth moves the records.
    Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    // The generation has to survive the reset: back at 1, it could match a reference to an earlier
    // tween of this slot.
    const std::uint32_t generation = c.generation;
    h = Hot{};
    c = Cold{};
    c.generation = generation;
    c.owner = owner;
    c.target = target;
    h.live = slots().get(target);
    h.kind = kind;
    h.flags = kActive | kFresh;
    c.bornFrame = m_frame;
    return slot;
}

void TweenSystem::release(std::uint32_t slot) {
    Hot& h = m_hot[slot - 1];
    // Releasing a free slot again must do nothing, or the slot would enter the free list twice and
    // serve two tweens.
    if (!(h.flags & kActive)) return;
    Cold& c = m_cold[slot - 1];
    if (isProperty(static_cast<std::uint8_t>(h.kind))) {
        const auto it = m_propertySlots.find(propertyKey(c.owner, h.kind));
        // Erased only while the entry still names this slot, so the entry of another tween is left
        // in place.
        if (it != m_propertySlots.end() && it->second == slot) m_propertySlots.erase(it);
    }
    h.flags = 0;
    ++c.generation;
    c.callback = nullptr;
    c.arg = {};
    m_free.push_back(slot);
}

// Names are never removed, so an index held by a record stays valid. The search is linear and the
// list grows only with distinct names.
std::uint32_t TweenSystem::internName(const std::string& name) {
    if (name.empty()) return 0;
    for (std::uint32_t i = 1; i < m_names.size(); ++i)
        if (m_names[i] == name) return i;
    m_names.push_back(name);
    return static_cast<std::uint32_t>(m_names.size() - 1);
}

void TweenSystem::moveTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Move, false, o); }
void TweenSystem::moveFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Move, true, o); }
void TweenSystem::scaleTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Scale, false, o); }
void TweenSystem::scaleFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Scale, true, o); }
void TweenSystem::rotateTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Rotate, false, o); }
void TweenSystem::rotateFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Rotate, true, o); }

void TweenSystem::addProperty(Object& target, Kind kind, bool from, const TweenOptions& options) {
    // A sentinel gets no record, so no completion is sent for it either.
    if (target.isSentinel()) return;
    const std::uint8_t axes = static_cast<std::uint8_t>((options.x ? kAxisX : 0) | (options.y ? kAxisY : 0) |
                                                        (options.z ? kAxisZ : 0));
    // An unset axis is stored as 0; only the axes mask tells it from an axis that was asked to go
    // to 0.
    const Vec3 given{options.x.value_or(0), options.y.value_or(0), options.z.value_or(0)};
    // Scales are marked local so that advance can take its short path for them.
    const bool local = kind == Kind::Scale || options.local;
    const std::uint32_t name = internName(options.onComplete);
    const Id receiver = options.onCompleteTarget ? options.onCompleteTarget.id() : target.id();
    const float speed = options.speed.value_or(0);

    const std::uint64_t key = propertyKey(target.id(), kind);
    if (const auto it = m_propertySlots.find(key); it != m_propertySlots.end()) {
        const std::uint32_t running = it->second;
        const Hot& h = m_hot[running - 1];
        const Cold& c = m_cold[running - 1];
        // Compares the options as they were asked, not the values derived from them. Asking for
        // the same move every frame therefore leaves the running tween with its progress, and its
        // pause if it has one.
        const bool same = c.from == from && h.axes == axes && c.given == given && c.time == options.time &&
                          c.speed == speed && c.delay == options.delay && h.ease == options.ease &&
                          c.loop == options.loop && ((h.flags & kLocal) != 0) == local && c.name == name &&
                          c.receiver == receiver && c.arg == options.onCompleteArg;
        if (same) return;
        release(running);
    }

    const std::uint32_t slot = allocate(target.id(), target.id(), kind);
    m_propertySlots[key] = slot;
    Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    h.axes = axes;
    h.ease = options.ease;
    if (local) h.flags |= kLocal;
    c.from = from;
    c.given = given;
    c.time = options.time;
    c.speed = speed;
    // The delay is stored twice: this copy stays as asked for the comparison above, while
    // delayLeft counts down.
    c.delay = options.delay;
    c.delayLeft = options.delay;
    c.loop = options.loop;
    c.name = name;
    c.receiver = receiver;
    c.arg = options.onCompleteArg;

    if (from) {
        // The object stands at the given value at once, also through a delay.
        const int prop = static_cast<int>(kind);
        // The current value becomes the end, so it must be read before the start is written to the
        // object.
        c.end = readProperty(target, prop, local);
        c.start = masked(c.end, given, axes);
        if (kind == Kind::Rotate) c.start = shorterWay(c.end, c.start);
        writeProperty(target, prop, local, c.start, axes);
    }
    // Without a delay the start is read at the call itself, though the motion waits for a later
    // frame. With one, a to-tween reads its start when the delay runs out.
    if (c.delayLeft <= 0) begin(slot);
}

bool TweenSystem::begin(std::uint32_t slot) {
    Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    h.flags |= kBegun;
    void* raw = slots().get(c.target);
    // On false the target is gone and startOrWait releases the slot.
    if (!raw) return false;
    const bool local = h.flags & kLocal;
    c.duration = std::max(0.0f, c.time);
    if (isProperty(static_cast<std::uint8_t>(h.kind))) {
        auto& o = *static_cast<Object*>(raw);
        const int prop = static_cast<int>(h.kind);
        // A from-tween got both ends in addProperty. Reading the object now would return the start
        // that was written there.
        if (!c.from) {
            c.start = readProperty(o, prop, local);
            c.end = masked(c.start, c.given, h.axes);
            // Corrected by one turn at most: a target further round (-1080 from 0) still turns the long way.
            if (h.kind == Kind::Rotate) c.end = shorterWay(c.start, c.end);
        }
        // Going from 0 to 10 on x at speed 4 takes 2.5 seconds. Equal ends give a duration of 0,
        // which ends at once.
        if (c.speed > 0) c.duration = Vec3::distance(c.start, c.end) / c.speed;
    } else {
        readShortcutStart(slot, raw);
    }
    setPass(slot);
    if (c.duration <= 0) {
        // Any positive elapsed time multiplied by kNoDuration is far beyond 1, so the next step
        // counts this pass as ended.
        h.elapsed = 1;
        if (isProperty(static_cast<std::uint8_t>(h.kind)))
            writeProperty(*static_cast<Object*>(raw), static_cast<int>(h.kind), local,
                          h.kind == Kind::Rotate ? wrapped(c.end) : c.end, h.axes);
    }
    return true;
}

// Called by begin and again for each new pass of a loop, after reverse has been settled. A
// reversed pass from 0 to 10 gets from 10 and delta -10.
void TweenSystem::setPass(std::uint32_t slot) {
    Hot& h = m_hot[slot - 1];
    const Cold& c = m_cold[slot - 1];
    h.from = c.reverse ? c.end : c.start;
    h.delta = (c.reverse ? c.start : c.end) - h.from;
    h.invDuration = c.duration > 0 ? 1.0f / c.duration : kNoDuration;
}


// One frame of a running tween. Local moves and scales, the common case, are
// written here; the rest go through applyFrame.
inline void TweenSystem::advance(std::uint32_t slot, float dt) {
    Hot& h = m_hot[slot - 1];
    void* raw = h.live;
    if (!raw) {  // asked for on a stand-in for a missing object
        release(slot);
        return;
    }
    h.elapsed += dt;
    const double progress = h.elapsed * h.invDuration;
    // The slack is a share of the pass, not a time: a 2 second pass counts as ended from 1.99998
    // seconds on.
    if (progress >= 1 - kEndSlack) {
        // The end value is left to finishPass; the generation lets it notice if the tween was
        // released in the meantime.
        m_finished.push_back({slot, m_cold[slot - 1].generation});
        return;
    }
    const auto p = static_cast<float>(progress);
    // Kinds above Scale are Rotate and the shortcuts, which need wrapping or their own formulas.
    if (!(h.flags & kLocal) || h.kind > Kind::Scale) {
        applyFrame(slot, raw, p);
        return;
    }
    const Vec3 value = h.from + h.delta * (h.ease == Ease::Linear ? p : applyEase(h.ease, p));
    auto& o = *static_cast<Object*>(raw);
    if (h.kind == Kind::Move)
        o.setLocalPosition(masked(o.localPosition(), value, h.axes));
    else
        o.setLocalScale(masked(o.localScale(), value, h.axes));
}

void TweenSystem::applyFrame(std::uint32_t slot, void* raw, float progress) {
    const Hot& h = m_hot[slot - 1];
    // Shortcuts receive the progress before any easing; for properties the ease is applied below.
    if (!isProperty(static_cast<std::uint8_t>(h.kind))) {
        applyShortcut(slot, raw, progress);
        return;
    }
    const Vec3 value = h.from + h.delta * applyEase(h.ease, progress);
    writeProperty(*static_cast<Object*>(raw), static_cast<int>(h.kind), h.flags & kLocal, value, h.axes);
}

// Tweens that wait: for the frame they were asked in to pass, or for their delay.
void TweenSystem::startOrWait(std::uint32_t slot, float dt) {
    Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    if (h.flags & kFresh) {
        // Asked for in the current frame, so it holds still. One of zero length that has begun has
        // no motion to hold back and may complete now.
        if (c.bornFrame == m_frame) {
            if ((h.flags & kBegun) && c.duration <= 0) m_finished.push_back({slot, c.generation});
            return;
        }
        h.flags &= static_cast<std::uint8_t>(~kFresh);
        // Begun at the request, so it has no delay left to count and takes this whole frame as its
        // first step.
        if (h.flags & kBegun) {
            advance(slot, dt);
            return;
        }
    }
    // With a delay of 0.05 and frames of 0.03, 0.02 is left after the first and -0.01 after the
    // second, when the tween begins. The small tolerance keeps a rounding remainder from costing a
    // frame.
    c.delayLeft -= dt;
    if (c.delayLeft > 1e-6) return;
    if (!begin(slot)) {
        release(slot);
        return;
    }
    // The time by which the frame overshot the delay already belongs to the motion: -0.01 left
    // gives 0.01 elapsed.
    h.elapsed = c.duration > 0 ? -c.delayLeft : 1.0;
    void* raw = slots().get(c.target);
    const double progress = h.elapsed * h.invDuration;
    if (progress >= 1 - kEndSlack)
        m_finished.push_back({slot, c.generation});
    else
        applyFrame(slot, raw, static_cast<float>(progress));
}

// Drops the tweens whose target is gone. Nothing is destroyed during the
// pass itself (completions come after it), so once swept the raw pointers
// hold for the whole pass and no frame has to look every target up.
void TweenSystem::sweepGoneTargets() {
    // Without a removal since the last sweep no target can have gone, so the walk over the table
    // is skipped.
    if (slots().removals() == m_sweptRemovals) return;
    m_sweptRemovals = slots().removals();
    for (std::size_t i = 0; i < m_hot.size(); ++i)
        if ((m_hot[i].flags & kActive) && !slots().get(m_cold[i].target)) release(static_cast<std::uint32_t>(i + 1));
}

void TweenSystem::update(float dt) {
    m_finished.clear();
    sweepGoneTargets();
    const std::size_t count = m_hot.size();
    // Past the caches the objects of the tweens ahead are asked for while this one moves.
    const std::size_t fetchUntil = count >= kPrefetchFrom ? count - kPrefetchAhead : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < fetchUntil) {
            const Hot& ahead = m_hot[i + kPrefetchAhead];
            if (ahead.live && ahead.kind <= Kind::Rotate) static_cast<const Object*>(ahead.live)->prefetchTransform();
        }
        const std::uint8_t flags = m_hot[i].flags;
        const auto slot = static_cast<std::uint32_t>(i + 1);
        // The short path takes tweens that have begun and are neither fresh nor paused. A paused
        // tween matches neither branch, so its delay stands still too.
        if ((flags & (kActive | kBegun | kPaused | kFresh)) == (kActive | kBegun))
            advance(slot, dt);
        else if ((flags & (kActive | kPaused)) == kActive)
            startOrWait(slot, dt);
    }
    // Completions run after the pass: they may start, replace or stop tweens.
    for (std::size_t i = 0; i < m_finished.size(); ++i) finishPass(m_finished[i]);
}

void TweenSystem::finishPass(Finished finished) {
    // A completion run earlier in this loop may have stopped or replaced this tween.
    if (!live(finished.slot, finished.generation)) return;
    const std::uint32_t slot = finished.slot;
    Hot& h = m_hot[slot - 1];
    Cold& c = m_cold[slot - 1];
    // Looked up again and not taken from the live pointer, because earlier completions may have
    // destroyed the object since the sweep.
    void* raw = slots().get(c.target);
    if (!raw) {
        release(slot);
        return;
    }
    const bool property = isProperty(static_cast<std::uint8_t>(h.kind));
    if (property) {
        // A punch ease swings about its start and comes back to it.
        Vec3 value = h.ease == Ease::Punch ? h.from : (c.reverse ? c.start : c.end);
        if (h.kind == Kind::Rotate) value = wrapped(value);
        writeProperty(*static_cast<Object*>(raw), static_cast<int>(h.kind), h.flags & kLocal, value, h.axes);
    } else {
        applyShortcut(slot, raw, 1.0f);
    }

    // A loop of zero length completes once and is released; otherwise it would end again every
    // frame.
    const bool loops = property && c.loop != LoopType::None && c.duration > 0;
    if (loops) {
        // The surplus carries over: 1.02 seconds in a 1 second pass starts the next at 0.02. A
        // pass ended early by the slack would give a negative value, hence the floor at 0. One
        // pass ends per frame, so a larger surplus is worked off over the following frames.
        h.elapsed = std::max(0.0, h.elapsed - c.duration);
        if (c.loop == LoopType::PingPong) c.reverse = !c.reverse;
        setPass(slot);
    }
    if (property) {
        // Copied out first: release clears the argument, and a receiver that starts tweens may
        // grow the tables and leave h and c dangling.
        const std::uint32_t name = c.name;
        const Id receiver = c.receiver;
        const Arg arg = c.arg;
        // Released before the message, so a receiver asking for the same tween again starts a new
        // one and is not matched with the finished one.
        if (!loops) release(slot);
        if (name != 0) {
            ObjectRef target(receiver, "the tween's completion receiver");
            // A copy, since the receiver may add names and move the strings of the list.
            const std::string method = m_names[name];
            target->sendMessage(method, arg);
        }
    } else {
        // Moved out because release clears it. The slot is free by the time the callback runs, so
        // a TweenRef to this tween is already inactive there.
        std::function<void()> callback = std::move(c.callback);
        release(slot);
        if (callback) callback();
    }
}

template <class Visit>
void TweenSystem::forEachPropertySlot(const Object& target, Visit visit) {
    // Each kind is looked up afresh, so visit may release the slot and thereby erase its entry.
    for (Kind kind : {Kind::Move, Kind::Scale, Kind::Rotate})
        if (const auto it = m_propertySlots.find(propertyKey(target.id(), kind)); it != m_propertySlots.end())
            visit(it->second);
}

// Shortcuts are not in the property map and keep running. The flag sits on the record, so a tween
// that replaces a paused one runs.
void TweenSystem::pause(const Object& target) {
    forEachPropertySlot(target, [this](std::uint32_t slot) { m_hot[slot - 1].flags |= kPaused; });
}

void TweenSystem::resume(const Object& target) {
    forEachPropertySlot(target,
                        [this](std::uint32_t slot) { m_hot[slot - 1].flags &= static_cast<std::uint8_t>(~kPaused); });
}

// No end value is written and no completion is sent.
void TweenSystem::stop(const Object& target) {
    forEachPropertySlot(target, [this](std::uint32_t slot) { release(slot); });
}

int TweenSystem::countFor(const Object& target) const {
    int n = 0;
    for (std::size_t i = 0; i < m_hot.size(); ++i)
        if ((m_hot[i].flags & kActive) && m_cold[i].owner == target.id()) ++n;
    return n;
}

int TweenSystem::countMoving(const Object& target) const {
    int n = 0;
    // Matches the target, which for a fade or fill is the component, so those are left out.
    for (std::size_t i = 0; i < m_hot.size(); ++i)
        if ((m_hot[i].flags & kActive) && m_cold[i].target == target.id()) ++n;
    return n;
}

void TweenSystem::killShortcuts(const Object& target) {
    // Releasing only marks a slot as free and never shortens the table, so the indexes hold during
    // the walk.
    for (std::size_t i = 0; i < m_hot.size(); ++i)
        if ((m_hot[i].flags & kActive) && !isProperty(static_cast<std::uint8_t>(m_hot[i].kind)) &&
            m_cold[i].owner == target.id())
            release(static_cast<std::uint32_t>(i + 1));
}

// On a running tween the new curve applies from the next step, with the progress kept.
TweenRef& TweenRef::setEase(Ease ease) {
    if (active()) m_system->m_hot[m_slot - 1].ease = ease;
    return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
    if (active()) {
        auto& c = m_system->m_cold[m_slot - 1];
        c.delay = std::max(0.0f, seconds);
        c.delayLeft = c.delay;
        // Clearing kBegun sends the tween back through startOrWait, which calls begin again and
        // sets a new elapsed time once the delay is over. A negative delay counts as 0.
        m_system->m_hot[m_slot - 1].flags &= static_cast<std::uint8_t>(~kBegun);
    }
    return *this;
}

// Replaces a callback set earlier. On an inactive reference the callback is dropped without being
// called.
TweenRef& TweenRef::onComplete(std::function<void()> callback) {
    if (active()) m_system->m_cold[m_slot - 1].callback = std::move(callback);
    return *this;
}

// A default reference has no system and is inactive. Any other must not outlive the system it
// points to.
bool TweenRef::active() const { return m_system && m_system->live(m_slot, m_generation); }

// Ends the tween without its callback and leaves the target at its last written value; a second
// call does nothing.
void TweenRef::kill() {
    if (active()) m_system->release(m_slot);
}

}  // namespace engine
