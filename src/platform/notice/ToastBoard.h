#pragma once

#include <string>
#include <vector>

namespace engine {

// The toasts the screen shows, one at a time, each for its length. A toast
// asked for while another shows waits until that one has gone, but at most
// one waits: a newer one takes the waiting one's place, and a text that
// shows or waits already is not queued again. So thirty taps that each ask
// for the same notice show it once, not for a minute. Main thread only;
// times are the engine's real time.
class ToastBoard {
public:
    struct Toast {
        std::string text;
        double from = 0, until = 0;
    };

    void add(std::string text, double seconds, double now);
    // The one on screen at now, or null.
    const Toast* showingAt(double now) const;
    // Forgets the toast that waits (a new scene: it was about the old one).
    void dropWaiting(double now);
    // Every toast of the run that showed or is still to show, in order.
    const std::vector<Toast>& all() const { return m_toasts; }

private:
    std::vector<Toast> m_toasts;
};

}  // namespace engine
