#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/video/HouseVideoPlayer.h"

namespace engine {

class Engine;

// Plays the house video: a cartoon drawn by the engine from a scene of its
// own ("HouseVideo"), full screen, with its own camera and music. While it
// shows it has the screen to itself, as a video over a phone game does: the
// game's frame does not run (its game time stands still, its sounds hold
// where they are) and every touch and the back key go to the video. When it
// ends the game goes on where it stood, with no finger left down.
//
// The video runs in an engine of its own inside the game's; the game's engine
// steps it in place of its own frame (docs/ENGINE.md).
class HouseVideoStage {
public:
    static constexpr const char* kSceneName = "HouseVideo";

    struct Show {
        VideoButton button = VideoButton::Close;
        // After the video's first frame.
        std::function<void()> onStarted;
        std::function<void(VideoEnd)> onEnded;
    };

    explicit HouseVideoStage(Engine& game);
    ~HouseVideoStage();
    HouseVideoStage(const HouseVideoStage&) = delete;
    HouseVideoStage& operator=(const HouseVideoStage&) = delete;

    // False, with a log line, when a video already shows or the video's scene
    // cannot be played; then no callback comes.
    bool show(Show show);
    bool showing() const { return m_video != nullptr; }
    // One frame of the video, in place of the game's own.
    void step(double realSeconds);

    // While one shows; null otherwise.
    Engine* videoEngine() const { return m_video.get(); }
    HouseVideoPlayer* player() const;
    // Where the button is, in the video's world, once it shows.
    std::optional<Vec3> buttonPoint() const;

private:
    void end(VideoEnd how);
    void holdGameSounds();
    void releaseGameSounds();

    Engine& m_game;
    std::unique_ptr<Engine> m_video;
    Show m_show;
    Ref<HouseVideoPlayer> m_player;
    bool m_started = false;
    std::vector<Ref<SoundSource>> m_heldSounds;
};

}  // namespace engine
