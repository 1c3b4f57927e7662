/*
 * Runs a second engine in place of the game's frame and hands it the game's queued input, screen
 * size and pause state before each step. open builds it, end tears it down and gives the game its
 * sounds and input back, and discard drops it without either. m_engine doubles as the sign that an
 * overlay shows.
 */
#include "platform/overlay/OverlayStage.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SharedAudioBackend.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

namespace engine {

OverlayStage::OverlayStage(Engine& game) : m_game(game) {}

OverlayStage::~OverlayStage() = default;

bool OverlayStage::open(Overlay overlay) {
    if (m_engine) {
        debugLog().write("\"" + overlay.scene + "\" cannot show: \"" + m_overlay.scene + "\" has the screen");
        return false;
    }
    if (!m_game.sceneSource()) {
        debugLog().write("\"" + overlay.scene + "\" cannot show: there are no scenes");
        return false;
    }
    Engine::Config config;
    config.seed = overlay.seed;
    config.nested = true;
    auto nested = std::make_unique<Engine>(config);
    nested->setSceneSource(m_game.sceneSource());
    nested->audio().setBackend(std::make_unique<SharedAudioBackend>(m_game.audio().backend()));
    // The video's and the gate's sounds follow the volumes the grown-up set.
    for (const SoundKind kind : {SoundKind::Effect, SoundKind::Music})
        nested->audio().setKindVolume(kind, m_game.audio().kindVolume(kind));
    nested->setScreenSize(m_game.screenSize());
    // A scene that cannot be read says why in the log.
    if (!nested->loadSceneNow(overlay.scene)) return false;
    // The stage changes from here on, so a failed load leaves the game's sounds playing and drops
    // the nested engine with its local pointer.
    m_overlay = std::move(overlay);
    m_engine = std::move(nested);
    holdGameSounds();
    return true;
}

void OverlayStage::step(double realSeconds) {
    if (!m_engine) return;
    m_game.input().forwardQueuedTo(m_engine->input());
    m_engine->setScreenSize(m_game.screenSize());
    m_engine->setPaused(m_game.time().paused);
    m_engine->step(realSeconds);
    if (m_overlay.afterFrame && !m_overlay.afterFrame(*m_engine)) end();
}

void OverlayStage::end() {
    if (!m_engine) return;
    // Taken out before m_overlay is cleared and called last, when m_engine is already null, so the
    // callback can open the next overlay.
    auto onEnded = std::move(m_overlay.onEnded);
    m_overlay = {};
    m_engine.reset();
    releaseGameSounds();
    // Queued in the game's input, so the lifts show in its next beginFrame.
    m_game.input().cancelHeldPointers();
    if (onEnded) onEnded();
}

void OverlayStage::discard() {
    m_overlay = {};
    m_engine.reset();
    m_heldSounds.clear();
}

void OverlayStage::holdGameSounds() {
    m_heldSounds.clear();
    m_game.scene().forEachObject([this](Object& o) {
        for (SoundSource* source : o.findComponents<SoundSource>()) {
            // Sounds the game had already stopped or paused are left off the list, so
            // releaseGameSounds does not start them.
            if (!source->isPlaying()) continue;
            source->pause();
            m_heldSounds.emplace_back(source);
        }
    });
}

void OverlayStage::releaseGameSounds() {
    // A source that went away while the overlay showed gives null here and is passed over.
    for (const Ref<SoundSource>& held : m_heldSounds)
        if (SoundSource* source = held.get()) source->unPause();
    m_heldSounds.clear();
}

}  // namespace engine
