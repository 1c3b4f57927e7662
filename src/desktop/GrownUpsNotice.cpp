/*
 * Shows a notice once and counts it down by each frame's seconds; m_raised stays set, so it cannot
 * return.
 */
#include "desktop/GrownUpsNotice.h"

namespace desktop {

void GrownUpsNotice::raise() {
    if (m_raised) return;
    m_raised = true;
    m_left = kShownSeconds;
    m_showing = kText;
}

const std::string& GrownUpsNotice::step(double seconds) {
    if (m_left > 0) {
        m_left -= seconds;
        if (m_left <= 0) m_showing.clear();
    }
    return m_showing;
}

}  // namespace desktop
