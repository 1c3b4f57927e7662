/*
 * Advances a clock by the scene's frame time and records the end, and its kind, in fields that are
 * polled from outside; no callback leaves here. The button and the back key both go through leave,
 * whose guard ignores them before the button is due and after the end.
 */
#include "platform/video/HouseVideoPlayer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"

namespace engine {

void HouseVideoPlayer::declare(ClassDecl<HouseVideoPlayer>& d) {
    d.field("length", &HouseVideoPlayer::length)
        .field("buttonAfter", &HouseVideoPlayer::buttonAfter)
        .field("progress", &HouseVideoPlayer::progress)
        .field("button", &HouseVideoPlayer::button)
        .field("closePicture", &HouseVideoPlayer::closePicture)
        .field("skipPicture", &HouseVideoPlayer::skipPicture)
        .method("leave", &HouseVideoPlayer::leave);
}

TB_REGISTER(HouseVideoPlayer)

void HouseVideoPlayer::setButtonKind(VideoButton kind) {
    m_kind = kind;
    if (Sprite* sprite = button ? button->findComponent<Sprite>() : nullptr)
        sprite->setSprite(kind == VideoButton::Skip ? skipPicture : closePicture);
}

void HouseVideoPlayer::start() {
    button->setActive(false);
    showProgress();
}

void HouseVideoPlayer::update() {
    if (m_ended) return;
    m_elapsed += engine().time().deltaTime;
    // The jump goes through the ordinary check below, so it ends as finished: 3 seconds of 15
    // become 15.
    if (m_toEnd) m_elapsed = std::max<double>(m_elapsed, length);
    showProgress();
    // Tested before the back key, so a press in the last frame still counts as finished.
    if (m_elapsed >= length) {
        end(VideoEnd::Finished);
        return;
    }
    if (buttonShowing() && button && !button->activeSelf()) button->setActive(true);
    if (engine().input().backKeyDown()) leave();
}

void HouseVideoPlayer::leave() {
    if (buttonShowing()) end(VideoEnd::Closed);
}

void HouseVideoPlayer::showProgress() {
    // A length of 0 would divide by zero and shows a full ring instead; 3 of 15 seconds fill 0.2.
    if (progress) progress->setFillAmount(length > 0 ? static_cast<float>(std::min<double>(m_elapsed / length, 1)) : 1);
}

void HouseVideoPlayer::end(VideoEnd how) {
    m_ended = true;
    m_end = how;
}

}  // namespace engine
