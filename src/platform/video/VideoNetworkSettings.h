#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/video/EventDelivery.h"

namespace engine {

// What a local video network has to give.
enum class VideoFill {
    Video,  // a video, whenever asked
    None,   // nothing to show: loads fail with "No fill", placements are never ready
    Fails,  // loads fail (unit network), or the video fails as it starts (placement network), with the message
};

struct VideoNetworkSettings {
    VideoFill fill = VideoFill::Video;
    std::string failMessage;  // with VideoFill::Fails
    EventThread events = EventThread::Main;

    friend bool operator==(const VideoNetworkSettings&, const VideoNetworkSettings&) = default;
};

// "video", "none" or "fail:MESSAGE" (a message of at least one character),
// as the command line writes them; nothing for any other text.
std::optional<VideoNetworkSettings> readVideoFill(std::string_view text, VideoNetworkSettings base = {});
// "main" or "worker".
std::optional<EventThread> readEventThread(std::string_view text);

}  // namespace engine
