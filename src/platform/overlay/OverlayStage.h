#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <string_view>

#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/Scene.h"

namespace engine {

// Something that takes the screen from the game for a while, as a video or a
// system question does on a phone: a scene of its own, full screen, with its
// own camera and sound, run in an engine of its own inside the game's. While
// it shows the game's frame does not run (its game time stands still, its
// sounds hold where they are) and every touch and the back key go to it; the
// game's engine steps it in place of its own frame (docs/ENGINE.md). When it
// ends the game goes on where it stood, with no finger left down.
class OverlayStage {
public:
    struct Overlay {
        std::string scene;
        std::uint64_t seed = 1;
        // After each frame of the overlay, which it ends by returning false.
        std::function<bool(Engine& overlay)> afterFrame;
        // Once it has ended and the game has its screen back.
        std::function<void()> onEnded;
    };

    explicit OverlayStage(Engine& game);
    ~OverlayStage();
    OverlayStage(const OverlayStage&) = delete;
    OverlayStage& operator=(const OverlayStage&) = delete;

    // Loads the overlay's scene. False, with a log line, when one shows
    // already or the scene cannot be loaded; then no callback comes.
    bool open(Overlay overlay);
    bool showing() const { return m_engine != nullptr; }
    // Its engine while it shows, else null.
    Engine* engine() const { return m_engine.get(); }
    // One frame of the overlay, in place of the game's own.
    void step(double realSeconds);
    // Ends it at once (onEnded is called); nothing when none shows.
    void end();
    // Ends it without a word to anyone, as the game shuts down.
    void discard();

    // The first T of the overlay's scene: the component that runs it. Without
    // one the overlay ends at once, with one log line ending in otherwise
    // (what happens instead).
    template <class T>
    T* runner(std::string_view otherwise) {
        T* found = nullptr;
        if (!m_engine) return nullptr;
        m_engine->scene().findFirst([&found](Object& o) { return (found = o.findComponent<T>()) != nullptr; });
        if (!found) {
            debugLog().write("Scene \"" + m_overlay.scene + "\" has no " + std::string(T::typeName()) + ", so " +
                             std::string(otherwise));
            end();
        }
        return found;
    }

private:
    void holdGameSounds();
    void releaseGameSounds();

    Engine& m_game;
    std::unique_ptr<Engine> m_engine;
    Overlay m_overlay;
    std::vector<Ref<SoundSource>> m_heldSounds;
};

}  // namespace engine
