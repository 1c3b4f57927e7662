#pragma once

namespace desktop {

// While it lives, the ALSA library (when the process has it) keeps its own
// error lines to itself: without a sound card it prints several lines on
// stderr while SDL looks for one, and the game already says in one line of its
// own that the sound is off and why. Nothing happens where ALSA is missing.
class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* m_library = nullptr;
    void* m_setHandler = nullptr;
};

}  // namespace desktop
