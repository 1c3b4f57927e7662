#pragma once

#include <functional>
#include <string>

#include "platform/notice/ToastBoard.h"
#include "platform/threads/WorkerThread.h"

namespace engine {

class MainThreadQueue;

enum class ToastLength { Short = 0, Long = 1 };

// What the platform's user-interface side offers the game, as a phone's
// system does: its own UI thread and short notices (toasts). Here the UI
// thread is a thread of our own and the toasts are drawn by the engine's
// backend at the bottom of the screen; nothing is shown on its own
// initiative, and the game asks for toasts only on the Android platform.

// What a toast is made with; reached from the activity on any thread.
class ApplicationContext {
public:
    ApplicationContext(MainThreadQueue& queue, ToastBoard& board, std::function<double()> clock)
        : m_queue(queue), m_board(board), m_clock(std::move(clock)) {}
    // Puts the toast on the board, on the main thread, at its next drain.
    void showToast(std::string text, ToastLength length);

private:
    MainThreadQueue& m_queue;
    ToastBoard& m_board;
    std::function<double()> m_clock;  // main thread only
};

// The running application's window on the platform.
class Activity {
public:
    Activity(MainThreadQueue& queue, ApplicationContext& context) : m_queue(queue), m_context(context) {}

    // From any thread; step runs later on the UI thread, one step after the
    // other. What it hands back to the main thread lands at the next drain.
    void runOnUiThread(std::function<void()> step);
    bool onUiThread() const { return m_uiThread.onThisThread(); }
    ApplicationContext& applicationContext() { return m_context; }

private:
    MainThreadQueue& m_queue;
    ApplicationContext& m_context;
    WorkerThread m_uiThread;  // declared last: it joins before the rest goes
};

// A short notice, shown near the bottom of the screen for its length.
class Toast {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    static Toast makeText(ApplicationContext& context, std::string text, ToastLength length) {
        return Toast(context, std::move(text), length);
    }
    void show() const { m_context->showToast(m_text, m_length); }

private:
    Toast(ApplicationContext& context, std::string text, ToastLength length)
        : m_context(&context), m_text(std::move(text)), m_length(length) {}

    ApplicationContext* m_context;
    std::string m_text;
    ToastLength m_length;
};

// The engine's way to the platform's user-interface side.
class PlatformBridge {
public:
    PlatformBridge(MainThreadQueue& queue, std::function<double()> clock)
        : m_context(queue, m_toasts, std::move(clock)), m_activity(queue, m_context) {}

    Activity& currentActivity() { return m_activity; }
    const ToastBoard& toasts() const { return m_toasts; }
    // A scene change: the toast that waits goes, the one that shows stays its time.
    void dropWaitingToasts(double now) { m_toasts.dropWaiting(now); }

private:
    ToastBoard m_toasts;
    ApplicationContext m_context;
    Activity m_activity;  // declared last: its UI thread stops first
};

}  // namespace engine
