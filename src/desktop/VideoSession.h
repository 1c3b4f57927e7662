#pragma once

#include <string>

namespace desktop {

// Why no window can open here, judged from the environment before SDL is
// asked: empty when a display may be there (or SDL_VIDEODRIVER names one).
std::string missingDisplay();

// SDL's video and events for the time a window is open.
class VideoSession {
public:
    VideoSession();
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    bool m_ok = false;
    std::string m_error;
};

}  // namespace desktop
