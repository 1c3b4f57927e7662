/*
 * Runs the video's scene as an overlay and turns the overlay's hooks into the caller's callbacks.
 * show opens the scene, finds its player and only then stores the callbacks, so a failed show
 * leaves none behind. From then on afterFrame polls the player and answers whether the scene goes
 * on, and the end hook passes on the ending recorded last.
 */
#include "platform/video/HouseVideoStage.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/overlay/OverlayStage.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// The same cartoon every time.
constexpr std::uint64_t kVideoSeed = 1;
}  // namespace

bool HouseVideoStage::show(Show show) {
    OverlayStage::Overlay overlay;
    overlay.scene = kSceneName;
    overlay.seed = kVideoSeed;
    overlay.afterFrame = [this](Engine&) { return afterFrame(); };
    overlay.onEnded = [this] {
        // The callback is moved out and the state cleared before it runs, so a show begun inside
        // it does not have its own state wiped afterwards.
        auto onEnded = std::move(m_show.onEnded);
        m_show = {};
        m_player = {};
        if (onEnded) onEnded(m_endedAs);
    };
    if (!m_overlay.open(std::move(overlay))) return false;
    HouseVideoPlayer* player = m_overlay.runner<HouseVideoPlayer>("nothing is shown");
    if (!player) return false;
    player->setButtonKind(show.button);
    m_player = Ref<HouseVideoPlayer>(player);
    m_show = std::move(show);
    m_started = false;
    m_endedAs = VideoEnd::Closed;
    return true;
}

bool HouseVideoStage::afterFrame() {
    if (!m_started) {
        m_started = true;
        if (m_show.onStarted) m_show.onStarted();
    }
    // Read now: once the video ends its scene is gone. A video that lost its
    // player ends, as closed, rather than hold the game for ever.
    if (!m_player) return false;
    m_endedAs = m_player->endedAs();
    return !m_player->ended();
}

Engine* HouseVideoStage::videoEngine() const { return showing() ? m_overlay.engine() : nullptr; }

HouseVideoPlayer* HouseVideoStage::player() const { return m_overlay.showing() ? m_player.get() : nullptr; }

std::optional<Vec3> HouseVideoStage::buttonPoint() const {
    HouseVideoPlayer* p = player();
    if (!p || !p->buttonShowing() || !p->button || !p->button->activeInHierarchy()) return std::nullopt;
    // The middle of the collider is preferred to the object's origin, which may lie elsewhere:
    // corners at (1, 2) and (3, 4) give (2, 3).
    if (auto* box = p->button->findComponent<BoxCollider>()) {
        const Bounds bounds = box->worldBounds();
        return (bounds.min + bounds.max) * 0.5f;
    }
    return p->button->position();
}

}  // namespace engine
