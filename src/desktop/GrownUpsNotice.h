#pragma once

#include <string>

#include "platform/text/Translate.h"

namespace desktop {

// A small line at the top of the window for the grown-ups, once a session:
// the child's progress cannot be saved (the error stream says why). It takes
// no touch and goes by itself.
class GrownUpsNotice {
public:
    static constexpr double kShownSeconds = 12;
    // English, as the log keeps it; drawn in the reader's language.
    static constexpr const char* kText =
        engine::trLater("For grown-ups: this game cannot save its progress here; the terminal says why.");

    // The first call shows the notice; later ones change nothing.
    void raise();
    // Moves on by a frame of real seconds; the text to show now, or empty.
    const std::string& step(double seconds);

private:
    bool m_raised = false;
    double m_left = 0;
    std::string m_showing;
};

}  // namespace desktop
