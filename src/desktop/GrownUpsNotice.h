#pragma once

#include <string>
#include <string_view>

#include "platform/services/OpenElsewhere.h"
#include "platform/text/Translate.h"

namespace desktop {

// A small line at the top of the window for the grown-ups, once a session:
// the child's progress cannot be saved (the error stream says why), or the
// game is open twice. It takes
// no touch and goes by itself.
class GrownUpsNotice {
public:
    static constexpr double kShownSeconds = 12;
    // English, as the log keeps it; drawn in the reader's language.
    static constexpr const char* kText =
        engine::trLater("For grown-ups: this game cannot save its progress here; the terminal says why.");
    // When another game (a second click on the launcher) holds the preferences.
    static constexpr const char* kOpenElsewhereText = engine::kOpenElsewhereNotice;

    // The first call shows the notice for the store's problem line; later ones change nothing.
    void raise(std::string_view problem = {});
    // Moves on by a frame of real seconds; the text to show now, or empty.
    const std::string& step(double seconds);

private:
    bool m_raised = false;
    double m_left = 0;
    std::string m_showing;
};

}  // namespace desktop
