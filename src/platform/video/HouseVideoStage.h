#pragma once

#include <functional>
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/video/HouseVideoPlayer.h"

namespace engine {

class Engine;
class OverlayStage;

// Plays the house video: a cartoon drawn by the engine from a scene of its
// own ("HouseVideo"), which takes the screen from the game while it plays
// (OverlayStage): the game holds underneath and goes on where it stood.
class HouseVideoStage {
public:
    static constexpr const char* kSceneName = "HouseVideo";

    struct Show {
        VideoButton button = VideoButton::Close;
        // After the video's first frame.
        std::function<void()> onStarted;
        std::function<void(VideoEnd)> onEnded;
    };

    explicit HouseVideoStage(OverlayStage& overlay) : m_overlay(overlay) {}

    // False, with a log line, when something else has the screen or the
    // video's scene cannot be played; then no callback comes.
    bool show(Show show);
    bool showing() const { return player() != nullptr; }

    // While one shows; null otherwise.
    Engine* videoEngine() const;
    HouseVideoPlayer* player() const;
    // Where the button is, in the video's world, once it shows.
    std::optional<Vec3> buttonPoint() const;

private:
    bool afterFrame();

    OverlayStage& m_overlay;
    Show m_show;
    Ref<HouseVideoPlayer> m_player;
    bool m_started = false;
    VideoEnd m_endedAs = VideoEnd::Closed;
};

}  // namespace engine
