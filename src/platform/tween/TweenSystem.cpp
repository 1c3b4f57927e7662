#include "platform/tween/TweenSystem.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/ShortcutCurves.h"

namespace engine {

namespace {
constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4;

float axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void setAxis(Vec3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }

Vec3 masked(Vec3 base, Vec3 values, std::uint8_t mask) {
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) setAxis(base, i, axis(values, i));
    return base;
}
}  // namespace

struct TweenSystem::Tween {
    Id target;
    Id receiver;
    Vec3 given;  // the option values, for from-tweens the start
    Vec3 start;
    Vec3 end;
    float duration = 0;
    float speed = 0;
    float delayLeft = 0;
    float delay = 0;
    float elapsed = 0;
    float power = 0;
    float shape = 0;  // elasticity or randomness
    std::uint32_t generation = 1;
    std::uint32_t name = 0;
    std::uint32_t seed = 0;
    int count = 1;  // jumps or vibrato
    Kind kind = Kind::Move;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    std::uint8_t axes = 0;
    bool active = false;
    bool begun = false;
    bool paused = false;
    bool local = false;
    bool from = false;
    bool reverse = false;
    bool fadeOut = false;
    bool fresh = false;  // created this frame: first advances next frame

    bool isProperty() const { return kind == Kind::Move || kind == Kind::Scale || kind == Kind::Rotate; }
};

TweenSystem::TweenSystem() {
    m_names.emplace_back();
    m_finished.reserve(64);
}

TweenSystem::~TweenSystem() = default;

std::size_t TweenSystem::count() const { return m_tweens.size() - m_free.size(); }

std::uint32_t TweenSystem::allocate() {
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        m_tweens.emplace_back();
        m_callbacks.emplace_back();
        m_args.emplace_back();
        slot = static_cast<std::uint32_t>(m_tweens.size());
    }
    Tween& t = m_tweens[slot - 1];
    const std::uint32_t generation = t.generation;
    t = Tween{};
    t.generation = generation;
    t.active = true;
    t.fresh = true;
    return slot;
}

void TweenSystem::release(std::uint32_t slot) {
    Tween& t = m_tweens[slot - 1];
    if (!t.active) return;
    t.active = false;
    ++t.generation;
    m_callbacks[slot - 1] = nullptr;
    m_args[slot - 1] = {};
    m_free.push_back(slot);
}

TweenSystem::Tween* TweenSystem::resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || slot > m_tweens.size()) return nullptr;
    Tween& t = m_tweens[slot - 1];
    return t.active && t.generation == generation ? &t : nullptr;
}

std::uint32_t TweenSystem::internName(const std::string& name) {
    if (name.empty()) return 0;
    for (std::uint32_t i = 1; i < m_names.size(); ++i)
        if (m_names[i] == name) return i;
    m_names.push_back(name);
    return static_cast<std::uint32_t>(m_names.size() - 1);
}

namespace {

Vec3 readProperty(const Object& o, int kind, bool local) {
    switch (kind) {
        case 0: return local ? o.localPosition() : o.position();
        case 1: return o.localScale();
        default: {
            const Vec3 e = local ? o.localEulerAngles() : o.eulerAngles();
            return {wrapDegrees(e.x), wrapDegrees(e.y), wrapDegrees(e.z)};
        }
    }
}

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

int propertyIndex(int kind) { return kind; }

}  // namespace

void TweenSystem::moveTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Move, false, o); }
void TweenSystem::moveFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Move, true, o); }
void TweenSystem::scaleTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Scale, false, o); }
void TweenSystem::scaleFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Scale, true, o); }
void TweenSystem::rotateTo(Object& target, const TweenOptions& o) { addProperty(target, Kind::Rotate, false, o); }
void TweenSystem::rotateFrom(Object& target, const TweenOptions& o) { addProperty(target, Kind::Rotate, true, o); }

void TweenSystem::addProperty(Object& target, Kind kind, bool from, const TweenOptions& options) {
    if (target.isSentinel()) return;
    const std::uint8_t axes = static_cast<std::uint8_t>((options.x ? kAxisX : 0) | (options.y ? kAxisY : 0) |
                                                        (options.z ? kAxisZ : 0));
    const Vec3 given{options.x.value_or(0), options.y.value_or(0), options.z.value_or(0)};
    const bool local = kind == Kind::Scale ? true : options.local;
    const std::uint32_t name = internName(options.onComplete);
    const Id receiver = options.onCompleteTarget ? options.onCompleteTarget.id() : target.id();
    const float speed = options.speed.value_or(0);

    for (std::uint32_t i = 0; i < m_tweens.size(); ++i) {
        Tween& t = m_tweens[i];
        if (!t.active || t.kind != kind || t.target != target.id()) continue;
        const bool same = t.from == from && t.axes == axes && t.given == given && t.duration == options.time &&
                          t.speed == speed && t.delay == options.delay && t.ease == options.ease &&
                          t.loop == options.loop && t.local == local && t.name == name && t.receiver == receiver &&
                          m_args[i] == options.onCompleteArg;
        if (same) return;
        release(i + 1);
    }

    const std::uint32_t slot = allocate();
    Tween& t = m_tweens[slot - 1];
    t.target = target.id();
    t.kind = kind;
    t.from = from;
    t.axes = axes;
    t.given = given;
    t.duration = options.time;
    t.speed = speed;
    t.delay = options.delay;
    t.delayLeft = options.delay;
    t.ease = options.ease;
    t.loop = options.loop;
    t.local = local;
    t.name = name;
    t.receiver = receiver;
    m_args[slot - 1] = options.onCompleteArg;

    const int prop = propertyIndex(static_cast<int>(kind));
    if (from) {
        // The object stands at the given value at once, also through a delay.
        const Vec3 now = readProperty(target, prop, local);
        Vec3 start = masked(now, given, axes);
        if (kind == Kind::Rotate)
            for (int i = 0; i < 3; ++i) {
                const float s = axis(start, i), e = axis(now, i);
                if (std::fabs(e - s) > 180.0f) setAxis(start, i, s + (e > s ? 360.0f : -360.0f));
            }
        t.start = start;
        t.end = now;
        writeProperty(target, prop, local, start, axes);
    }
    if (t.delayLeft <= 0) begin(t);
}

bool TweenSystem::begin(Tween& t) {
    t.begun = true;
    if (t.isProperty()) {
        auto* o = static_cast<Object*>(slots().get(t.target));
        if (!o) return false;
        const int prop = propertyIndex(static_cast<int>(t.kind));
        if (!t.from) {
            t.start = readProperty(*o, prop, t.local);
            Vec3 end = masked(t.start, t.given, t.axes);
            if (t.kind == Kind::Rotate)
                for (int i = 0; i < 3; ++i) {
                    const float s = axis(t.start, i), e = axis(end, i);
                    if (std::fabs(e - s) > 180.0f) setAxis(end, i, e + (e > s ? -360.0f : 360.0f));
                }
            t.end = end;
        }
        if (t.speed > 0) t.duration = Vec3::distance(t.start, t.end) / t.speed;
        if (t.duration <= 0) writeProperty(*o, prop, t.local, t.end, t.axes);
        return true;
    }
    switch (t.kind) {
        case Kind::Jump:
        case Kind::ShortMove:
            if (auto* o = static_cast<Object*>(slots().get(t.target))) t.start = t.local ? o->localPosition() : o->position();
            break;
        case Kind::PunchScale:
        case Kind::ShakeScale:
        case Kind::ShortScale:
            if (auto* o = static_cast<Object*>(slots().get(t.target))) t.start = o->localScale();
            break;
        case Kind::PunchRotation:
            if (auto* o = static_cast<Object*>(slots().get(t.target))) t.start = o->localEulerAngles();
            break;
        case Kind::Fade:
            if (auto* s = dynamic_cast<Sprite*>(static_cast<Component*>(slots().get(t.target)))) t.start.x = s->alpha();
            break;
        case Kind::Fill:
            if (auto* f = dynamic_cast<FilledImage*>(static_cast<Component*>(slots().get(t.target))))
                t.start.x = f->getFillAmount();
            break;
        default: break;
    }
    return true;
}

void TweenSystem::apply(Tween& t, float progress) {
    void* raw = slots().get(t.target);
    if (!raw) return;
    const float eased = applyEase(t.ease, progress);
    switch (t.kind) {
        case Kind::Move:
        case Kind::Scale:
        case Kind::Rotate: {
            auto& o = *static_cast<Object*>(raw);
            const Vec3 a = t.reverse ? t.end : t.start;
            const Vec3 b = t.reverse ? t.start : t.end;
            const Vec3 value = progress >= 1.0f && t.ease != Ease::Punch ? b : a + (b - a) * eased;
            if (t.kind == Kind::Move && t.local)
                o.setLocalPosition(masked(o.localPosition(), value, t.axes));
            else
                writeProperty(o, propertyIndex(static_cast<int>(t.kind)), t.local, value, t.axes);
            break;
        }
        case Kind::Jump: {
            auto& o = *static_cast<Object*>(raw);
            const Vec3 p = jumpPosition(t.start, t.end, t.power, t.count, eased);
            if (t.local)
                o.setLocalPosition(p);
            else
                o.setPosition(p);
            break;
        }
        case Kind::ShortMove: {
            auto& o = *static_cast<Object*>(raw);
            const Vec3 p = progress >= 1.0f ? t.end : Vec3::lerpUnclamped(t.start, t.end, eased);
            if (t.local)
                o.setLocalPosition(p);
            else
                o.setPosition(p);
            break;
        }
        case Kind::ShortScale:
            static_cast<Object*>(raw)->setLocalScale(progress >= 1.0f ? t.end : Vec3::lerpUnclamped(t.start, t.end, eased));
            break;
        case Kind::PunchScale:
            static_cast<Object*>(raw)->setLocalScale(t.start + punchOffset(t.end, t.count, t.shape, progress));
            break;
        case Kind::PunchRotation:
            static_cast<Object*>(raw)->setLocalEulerAngles(t.start + punchOffset(t.end, t.count, t.shape, progress));
            break;
        case Kind::ShakeScale:
            static_cast<Object*>(raw)->setLocalScale(
                t.start + shakeOffset(t.end, t.count, t.shape, t.fadeOut, t.seed, progress));
            break;
        case Kind::Fade:
            if (auto* s = dynamic_cast<Sprite*>(static_cast<Component*>(raw)))
                s->setAlpha(progress >= 1.0f ? t.end.x : t.start.x + (t.end.x - t.start.x) * eased);
            break;
        case Kind::Fill:
            if (auto* f = dynamic_cast<FilledImage*>(static_cast<Component*>(raw)))
                f->setFillAmount(progress >= 1.0f ? t.end.x : t.start.x + (t.end.x - t.start.x) * eased);
            break;
    }
}

void TweenSystem::update(float dt) {
    m_finished.clear();
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = m_tweens[i];
        if (!t.active || t.paused) continue;
        if (t.fresh) {
            // Nothing moves in the frame a tween was asked for.
            t.fresh = false;
            if (t.begun && t.duration <= 0) m_finished.push_back(static_cast<std::uint32_t>(i + 1));
            continue;
        }
        if (!slots().get(t.target)) {
            release(static_cast<std::uint32_t>(i + 1));
            continue;
        }
        if (!t.begun) {
            t.delayLeft -= dt;
            if (t.delayLeft > 1e-6f) continue;
            const float over = -t.delayLeft;
            if (!begin(t)) continue;
            t.elapsed = over;
            if (t.duration <= 0) {
                m_finished.push_back(static_cast<std::uint32_t>(i + 1));
                continue;
            }
        } else {
            t.elapsed += dt;
        }
        const float progress = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        if (progress + 1e-6f >= 1.0f) {
            apply(t, 1.0f);
            m_finished.push_back(static_cast<std::uint32_t>(i + 1));
        } else {
            apply(t, progress);
        }
    }
    for (std::size_t i = 0; i < m_finished.size(); ++i) finishPass(m_finished[i]);
}

void TweenSystem::finishPass(std::uint32_t slot) {
    Tween& t = m_tweens[slot - 1];
    if (!t.active) return;
    const bool loops = t.loop != LoopType::None && t.duration > 0 && t.isProperty();
    if (loops) {
        t.elapsed = std::max(0.0f, t.elapsed - t.duration);
        if (t.loop == LoopType::PingPong) t.reverse = !t.reverse;
    }
    if (t.isProperty()) {
        const std::uint32_t name = t.name;
        const Id receiver = t.receiver;
        const Arg arg = m_args[slot - 1];
        if (!loops) release(slot);
        if (name != 0) {
            ObjectRef target(receiver, "the tween's completion receiver");
            const std::string method = m_names[name];
            target->sendMessage(method, arg);
        }
    } else {
        std::function<void()> callback = std::move(m_callbacks[slot - 1]);
        release(slot);
        if (callback) callback();
    }
}

void TweenSystem::pause(const Object& target) {
    for (auto& t : m_tweens)
        if (t.active && t.isProperty() && t.target == target.id()) t.paused = true;
}

void TweenSystem::resume(const Object& target) {
    for (auto& t : m_tweens)
        if (t.active && t.isProperty() && t.target == target.id()) t.paused = false;
}

void TweenSystem::stop(const Object& target) {
    for (std::uint32_t i = 0; i < m_tweens.size(); ++i)
        if (m_tweens[i].active && m_tweens[i].isProperty() && m_tweens[i].target == target.id()) release(i + 1);
}

int TweenSystem::countFor(const Object& target) const {
    int n = 0;
    for (const auto& t : m_tweens)
        if (t.active && t.target == target.id()) ++n;
    return n;
}

void TweenSystem::killShortcuts(const Object& target) {
    for (std::uint32_t i = 0; i < m_tweens.size(); ++i)
        if (m_tweens[i].active && !m_tweens[i].isProperty() && m_tweens[i].target == target.id()) release(i + 1);
}

void TweenSystem::clear() {
    for (std::uint32_t i = 0; i < m_tweens.size(); ++i) release(i + 1);
}

TweenRef TweenSystem::addShortcut(Id target, Kind kind, float duration) {
    const std::uint32_t slot = allocate();
    Tween& t = m_tweens[slot - 1];
    t.target = target;
    t.kind = kind;
    t.duration = std::max(0.0f, duration);
    t.ease = Ease::EaseOutQuad;
    return TweenRef(this, slot, t.generation);
}

TweenRef TweenSystem::jump(Object& target, Vec3 end, float power, int jumps, float duration) {
    TweenRef ref = addShortcut(target.id(), Kind::Jump, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) {
        tw->end = end;
        tw->power = power;
        tw->count = jumps;
    }
    return ref;
}

TweenRef TweenSystem::localJump(Object& target, Vec3 end, float power, int jumps, float duration) {
    TweenRef ref = jump(target, end, power, jumps, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->local = true;
    return ref;
}

TweenRef TweenSystem::punchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenRef ref = addShortcut(target.id(), Kind::PunchScale, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) {
        tw->end = punch;
        tw->count = vibrato;
        tw->shape = elasticity;
    }
    return ref;
}

TweenRef TweenSystem::punchRotation(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenRef ref = addShortcut(target.id(), Kind::PunchRotation, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) {
        tw->end = punch;
        tw->count = vibrato;
        tw->shape = elasticity;
    }
    return ref;
}

TweenRef TweenSystem::shakeScale(Object& target, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    TweenRef ref = addShortcut(target.id(), Kind::ShakeScale, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) {
        tw->end = strength;
        tw->count = vibrato;
        tw->shape = randomness;
        tw->fadeOut = fadeOut;
        tw->seed = target.scene() ? target.scene()->engine().random().next() : 1u;
    }
    return ref;
}

TweenRef TweenSystem::scale(Object& target, float uniform, float duration) {
    TweenRef ref = addShortcut(target.id(), Kind::ShortScale, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->end = {uniform, uniform, uniform};
    return ref;
}

TweenRef TweenSystem::move(Object& target, Vec3 position, float duration) {
    TweenRef ref = addShortcut(target.id(), Kind::ShortMove, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->end = position;
    return ref;
}

TweenRef TweenSystem::localMove(Object& target, Vec3 position, float duration) {
    TweenRef ref = move(target, position, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->local = true;
    return ref;
}

TweenRef TweenSystem::fade(Sprite& sprite, float alpha, float duration) {
    TweenRef ref = addShortcut(sprite.id(), Kind::Fade, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->end = {alpha, 0, 0};
    return ref;
}

TweenRef TweenSystem::fill(FilledImage& image, float amount, float duration) {
    TweenRef ref = addShortcut(image.id(), Kind::Fill, duration);
    if (auto* tw = resolve(ref.m_slot, ref.m_generation)) tw->end = {amount, 0, 0};
    return ref;
}

TweenRef& TweenRef::setEase(Ease ease) {
    if (auto* t = m_system ? m_system->resolve(m_slot, m_generation) : nullptr) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
    if (auto* t = m_system ? m_system->resolve(m_slot, m_generation) : nullptr) {
        t->delay = t->delayLeft = std::max(0.0f, seconds);
        t->begun = false;
    }
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> callback) {
    if (m_system && m_system->resolve(m_slot, m_generation)) m_system->m_callbacks[m_slot - 1] = std::move(callback);
    return *this;
}

bool TweenRef::active() const { return m_system && m_system->resolve(m_slot, m_generation); }

void TweenRef::kill() {
    if (active()) m_system->release(m_slot);
}

}  // namespace engine
