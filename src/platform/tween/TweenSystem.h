#pragma once

#include <cstdint>
#include <functional>
#include <string>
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

// Every tween of the game in one contiguous table, stepped once a frame.
// Property tweens follow named options (move, scale, rotate; to or from);
// shortcut tweens are one-call effects (jump, punch, shake, fade, fill).
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Property tweens. A new one of the same kind on an object that runs
    // one with other options replaces it; with the same options the running
    // one goes on and the new one is dropped.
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
    int countFor(const Object& target) const;

    // Shortcut tweens; their default ease is ease-out-quad.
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
    void killShortcuts(const Object& target);

    void update(float gameDelta);
    std::size_t count() const;
    void clear();

private:
    friend class TweenRef;
    enum class Kind : std::uint8_t {
        Move, Scale, Rotate,
        Jump, PunchScale, PunchRotation, ShakeScale, ShortMove, ShortScale, Fade, Fill
    };
    struct Tween;

    Tween* resolve(std::uint32_t slot, std::uint32_t generation);
    std::uint32_t allocate();
    void release(std::uint32_t slot);
    void addProperty(Object& target, Kind kind, bool from, const TweenOptions& options);
    TweenRef addShortcut(Id target, Kind kind, float duration);
    bool begin(Tween& tween);
    void apply(Tween& tween, float eased);
    void finishPass(std::uint32_t slot);
    std::uint32_t internName(const std::string& name);

    std::vector<Tween> m_tweens;
    std::vector<std::uint32_t> m_free;
    std::vector<std::string> m_names;  // completion method names; 0 is ""
    std::vector<std::uint32_t> m_finished;
    std::vector<std::function<void()>> m_callbacks;  // by slot, for shortcut completions
    std::vector<Arg> m_args;                         // by slot, completion arguments
};

}  // namespace engine
