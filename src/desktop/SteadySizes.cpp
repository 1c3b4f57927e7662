#include "desktop/SteadySizes.h"

namespace desktop {

bool SteadySizes::steady(const std::string& key, std::uint64_t frame) {
    const auto asked = m_lastAsked.find(key);
    if (asked == m_lastAsked.end()) {
        // Sizes a tween passed through are forgotten now and then.
        if (m_lastAsked.size() >= kMostRemembered)
            std::erase_if(m_lastAsked, [frame](const auto& item) { return item.second + 1 < frame; });
        m_lastAsked.emplace(key, frame);
        return false;
    }
    const bool held = asked->second + 1 >= frame && asked->second != frame;
    asked->second = frame;
    return held;
}

}  // namespace desktop
