#pragma once

#include <string>
#include <vector>

namespace engine {

// The toasts the screen shows, one at a time, each for its length: a toast
// asked for while another shows waits until that one has gone, so every text
// is seen. Main thread only; times are the engine's real time.
class ToastBoard {
public:
    struct Toast {
        std::string text;
        double from = 0, until = 0;
    };

    void add(std::string text, double seconds, double now);
    // The one on screen at now, or null.
    const Toast* showingAt(double now) const;
    // Every toast of the run, in order.
    const std::vector<Toast>& all() const { return m_toasts; }

private:
    std::vector<Toast> m_toasts;
};

}  // namespace engine
