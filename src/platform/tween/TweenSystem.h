#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tween/TweenOptions.h"

namespace engine {

class Object;
class Sprite;
class FilledImage;
class TweenSystem;

// Names a running shortcut tween; settings can be chained after the call.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
        : m_system(system), m_slot(slot), m_generation(generation) {}

    TweenRef& setEase(Ease ease);
    TweenRef& setDelay(float seconds);
    TweenRef& onComplete(std::function<void()> callback);
    bool active() const;
    void kill();

private:
    friend class TweenSystem;
    TweenSystem* m_system = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

// Every tween of the game in one table, stepped once a frame. Property
// tweens follow named options (move, scale, rotate; to or from); shortcut
// tweens are one-call effects (jump, punch, shake, move, scale, fade, fill).
//
// What each frame reads sits in a small record of its own; the rest (the
// options, the completion, the effect's shape) is read when a pass begins
// or ends.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Property tweens. An object runs one of each kind; a new one of the
    // same kind with other options replaces it (a from-tween replaces a
    // to-tween too), with the same options the running one goes on.
    void moveTo(Object& target, const TweenOptions& options);
    void moveFrom(Object& target, const TweenOptions& options);
    void scaleTo(Object& target, const TweenOptions& options);
    void scaleFrom(Object& target, const TweenOptions& options);
    void rotateTo(Object& target, const TweenOptions& options);
    void rotateFrom(Object& target, const TweenOptions& options);

    // The property tweens of an object, together. Stopping leaves it where it is.
    void pause(const Object& target);
    void resume(const Object& target);
    void stop(const Object& target);
    // Tweens of every kind on the object and its components.
    int countFor(const Object& target) const;
    // Those that move, turn or size the object itself (not its sprite's fades).
    int countMoving(const Object& target) const;

    // Shortcut tweens; their default ease is ease-out-quad. Start values are
    // read when the tween begins, after its delay.
    TweenRef jump(Object& target, Vec3 end, float power, int jumps, float duration);
    TweenRef localJump(Object& target, Vec3 end, float power, int jumps, float duration);
    TweenRef punchScale(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    TweenRef punchRotation(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    TweenRef shakeScale(Object& target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
    TweenRef scale(Object& target, float uniform, float duration);
    TweenRef move(Object& target, Vec3 position, float duration);
    TweenRef localMove(Object& target, Vec3 position, float duration);
    TweenRef fade(Sprite& sprite, float alpha, float duration);
    TweenRef fill(FilledImage& image, float amount, float duration);
    // Shortcuts on the object and on its components, without completion.
    void killShortcuts(const Object& target);

    // The engine names each frame before anything in it can ask for a
    // tween: nothing moves in the frame it was asked for.
    void setFrame(std::uint64_t frame) { m_frame = frame; }
    void update(float gameDelta);
    std::size_t count() const;

private:
    friend class TweenRef;
    enum class Kind : std::uint8_t {
        Move, Scale, Rotate,
        Jump, PunchScale, PunchRotation, ShakeScale, ShortMove, ShortScale, Fade, Fill
    };
    struct Hot;
    struct Cold;
    struct Finished {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    bool live(std::uint32_t slot, std::uint32_t generation) const;
    std::uint32_t allocate(Id target, Id owner, Kind kind);
    void release(std::uint32_t slot);
    void addProperty(Object& target, Kind kind, bool from, const TweenOptions& options);
    TweenRef addShortcut(Id target, Id owner, Kind kind, float duration);
    TweenRef addPunch(Object& target, Kind kind, Vec3 punch, float duration, int vibrato, float elasticity);
    bool begin(std::uint32_t slot);
    void setPass(std::uint32_t slot);
    void readShortcutStart(std::uint32_t slot, void* target);
    void applyShortcut(std::uint32_t slot, void* target, float progress);
    void sweepGoneTargets();
    // The running move, scale and rotate tweens of the object, by slot.
    template <class Visit>
    void forEachPropertySlot(const Object& target, Visit visit);
    void advance(std::uint32_t slot, float dt);
    void applyFrame(std::uint32_t slot, void* target, float progress);
    void startOrWait(std::uint32_t slot, float dt);
    void finishPass(Finished finished);
    std::uint32_t internName(const std::string& name);
    static std::uint64_t propertyKey(Id object, Kind kind);

    std::vector<Hot> m_hot;
    std::vector<Cold> m_cold;
    std::vector<std::uint32_t> m_free;
    std::unordered_map<std::uint64_t, std::uint32_t> m_propertySlots;  // (object, kind) -> slot
    std::vector<std::string> m_names;  // completion method names; 0 is ""
    std::vector<Finished> m_finished;
    std::uint64_t m_frame = 0;
    std::uint64_t m_sweptRemovals = 0;
};

}  // namespace engine
