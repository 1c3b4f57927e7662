#pragma once

#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"

namespace engine {

// The button a house video offers once it may be left: close (the unit
// network's; leaving early earns nothing) or skip (the placement network's).
enum class VideoButton { Close, Skip };
// How a house video ended: played to its end, or left with its button.
enum class VideoEnd { Finished, Closed };

// The clock of the house video's scene: fills the progress ring, brings the
// button in after buttonAfter seconds and ends the video after length
// seconds, or when its button is tapped (a StageButton calling "leave") or
// the back key pressed once it shows. The scene around it is the cartoon;
// the stage reads how it ended.
class HouseVideoPlayer final : public ComponentOf<HouseVideoPlayer> {
public:
    TB_TYPE(HouseVideoPlayer)
    static void declare(ClassDecl<HouseVideoPlayer>& d);

    float length = 15;
    float buttonAfter = 5;
    Ref<FilledImage> progress;
    // Inactive until buttonAfter; its sprite shows closePicture or skipPicture.
    ObjectRef button;
    Picture closePicture;
    Picture skipPicture;

    void setButtonKind(VideoButton kind);
    VideoButton buttonKind() const { return m_kind; }
    // Ends the video as closed, once the button shows; before, nothing.
    void leave();
    // The rest of the video passes at once, as if watched (replays use it).
    void playToEnd() { m_toEnd = true; }

    double elapsed() const { return m_elapsed; }
    bool buttonShowing() const { return m_elapsed >= buttonAfter && !m_ended; }
    bool ended() const { return m_ended; }
    VideoEnd endedAs() const { return m_end; }

    void start() override;
    void update() override;

private:
    void showProgress();
    void end(VideoEnd how);

    VideoButton m_kind = VideoButton::Close;
    double m_elapsed = 0;
    bool m_toEnd = false;
    bool m_ended = false;
    VideoEnd m_end = VideoEnd::Finished;
};

}  // namespace engine
