#include "platform/video/HouseVideoStage.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SharedAudioBackend.h"
#include "platform/core/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// The same cartoon every time.
constexpr std::uint64_t kVideoSeed = 1;
}  // namespace

HouseVideoStage::HouseVideoStage(Engine& game) : m_game(game) {}

HouseVideoStage::~HouseVideoStage() = default;

bool HouseVideoStage::show(Show show) {
    if (m_video) {
        debugLog().write("House video: one is showing already; no second one starts");
        return false;
    }
    Engine::Config config;
    config.seed = kVideoSeed;
    config.nested = true;
    auto video = std::make_unique<Engine>(config);
    video->setSceneSource(m_game.sceneSource());
    video->audio().setBackend(std::make_unique<SharedAudioBackend>(m_game.audio().backend()));
    video->setScreenSize(m_game.screenSize());
    // A scene that cannot be read says why in the log.
    if (!m_game.sceneSource() || !video->loadSceneNow(kSceneName)) {
        if (!m_game.sceneSource()) debugLog().write("House video: there are no scenes to play it from");
        return false;
    }
    HouseVideoPlayer* player = nullptr;
    video->scene().findFirst([&player](Object& o) { return (player = o.findComponent<HouseVideoPlayer>()) != nullptr; });
    if (!player) {
        debugLog().write(std::string("House video: scene \"") + kSceneName + "\" has no HouseVideoPlayer; nothing is shown");
        return false;
    }
    player->setButtonKind(show.button);
    m_player = Ref<HouseVideoPlayer>(player);
    m_show = std::move(show);
    m_started = false;
    m_video = std::move(video);
    holdGameSounds();
    return true;
}

HouseVideoPlayer* HouseVideoStage::player() const { return m_video ? m_player.get() : nullptr; }

std::optional<Vec3> HouseVideoStage::buttonPoint() const {
    HouseVideoPlayer* p = player();
    if (!p || !p->buttonShowing() || !p->button || !p->button->activeInHierarchy()) return std::nullopt;
    if (auto* box = p->button->findComponent<BoxCollider>()) {
        const Bounds bounds = box->worldBounds();
        return (bounds.min + bounds.max) * 0.5f;
    }
    return p->button->position();
}

void HouseVideoStage::step(double realSeconds) {
    if (!m_video) return;
    m_game.input().forwardQueuedTo(m_video->input());
    m_video->setScreenSize(m_game.screenSize());
    m_video->setPaused(m_game.time().paused);
    m_video->step(realSeconds);
    if (!m_started) {
        m_started = true;
        if (m_show.onStarted) m_show.onStarted();
    }
    if (HouseVideoPlayer* p = m_player.get(); !p) {
        // Something in the video took its player away: end it rather than hold the game forever.
        end(VideoEnd::Closed);
    } else if (p->ended()) {
        end(p->endedAs());
    }
}

void HouseVideoStage::end(VideoEnd how) {
    auto onEnded = std::move(m_show.onEnded);
    m_show = {};
    m_video.reset();
    releaseGameSounds();
    m_game.input().cancelHeldPointers();
    if (onEnded) onEnded(how);
}

void HouseVideoStage::holdGameSounds() {
    m_heldSounds.clear();
    m_game.scene().forEachObject([this](Object& o) {
        for (SoundSource* source : o.findComponents<SoundSource>()) {
            if (!source->isPlaying()) continue;
            source->pause();
            m_heldSounds.emplace_back(source);
        }
    });
}

void HouseVideoStage::releaseGameSounds() {
    for (const Ref<SoundSource>& held : m_heldSounds)
        if (SoundSource* source = held.get()) source->unPause();
    m_heldSounds.clear();
}

}  // namespace engine
