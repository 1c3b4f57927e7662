/*
 * Keeps toasts in one list by start time and finds the one to show by comparing times, so no step
 * is needed to end a toast.
 */
#include "platform/notice/ToastBoard.h"

#include <algorithm>

namespace engine {

void ToastBoard::add(std::string text, double seconds, double now) {
    const Toast* showing = showingAt(now);
    const bool waits = !m_toasts.empty() && m_toasts.back().from > now;
    if ((showing && showing->text == text) || (waits && m_toasts.back().text == text)) return;
    if (waits) m_toasts.pop_back();
    // A 2-second toast added at 10 shows until 12; another asked for at 11 runs from 12 to 14.
    // Read before push_back, which may move what showing points to.
    const double from = showing ? showing->until : now;
    m_toasts.push_back({std::move(text), from, from + seconds});
}

const ToastBoard::Toast* ToastBoard::showingAt(double now) const {
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it)
        if (it->from <= now && now < it->until) return &*it;
    return nullptr;
}

void ToastBoard::dropWaiting(double now) {
    std::erase_if(m_toasts, [now](const Toast& t) { return t.from > now; });
}

}  // namespace engine
