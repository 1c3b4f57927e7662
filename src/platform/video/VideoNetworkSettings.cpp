/*
 * Parses the setting texts by case-sensitive comparison and returns nothing for unknown text
 * instead of falling back to a default.
 */
#include "platform/video/VideoNetworkSettings.h"

namespace engine {

std::optional<VideoNetworkSettings> readVideoFill(std::string_view text, VideoNetworkSettings base) {
    constexpr std::string_view kFail = "fail:";
    if (text == "video") {
        base.fill = VideoFill::Video;
    } else if (text == "none") {
        base.fill = VideoFill::None;
    } else if (text.starts_with(kFail) && text.size() > kFail.size()) {
        base.fill = VideoFill::Fails;
        // Further colons belong to the message: "fail:a:b" gives "a:b".
        base.failMessage = std::string(text.substr(kFail.size()));
        return base;
    } else {
        return std::nullopt;
    }
    // Settings compare by every member, so a message left over from base would make equal fills
    // differ.
    base.failMessage.clear();
    return base;
}

std::optional<EventThread> readEventThread(std::string_view text) {
    if (text == "main") return EventThread::Main;
    if (text == "worker") return EventThread::Worker;
    return std::nullopt;
}

}  // namespace engine
