/*
 * Latches the first problem raised and counts its text down in frame seconds; the latch stays set
 * after the text clears, so later problems show nothing.
 */
#include "desktop/GrownUpsNotice.h"

#include "platform/services/FilePrefStore.h"

namespace desktop {

void GrownUpsNotice::raise(std::string_view problem) {
    if (m_raised) return;
    m_raised = true;
    m_left = kShownSeconds;
    m_showing = problem.starts_with(engine::FilePrefStore::kOpenElsewhere) ? kOpenElsewhereText : kText;
}

const std::string& GrownUpsNotice::step(double seconds) {
    if (m_left > 0) {
        m_left -= seconds;
        if (m_left <= 0) m_showing.clear();
    }
    return m_showing;
}

}  // namespace desktop
