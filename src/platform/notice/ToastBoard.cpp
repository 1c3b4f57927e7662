/*
 * Lines toasts up in time, each starting no earlier than the one before it ends.
 */
#include "platform/notice/ToastBoard.h"

#include <algorithm>

namespace engine {

void ToastBoard::add(std::string text, double seconds, double now) {
    // With the last toast ending at 12, one added at 10 for 2 seconds runs from 12 to 14.
    const double from = m_toasts.empty() ? now : std::max(now, m_toasts.back().until);
    m_toasts.push_back({std::move(text), from, from + seconds});
}

const ToastBoard::Toast* ToastBoard::showingAt(double now) const {
    for (const Toast& t : m_toasts)
        if (t.from <= now && now < t.until) return &t;
    return nullptr;
}

}  // namespace engine
