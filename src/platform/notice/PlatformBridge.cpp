#include "platform/notice/PlatformBridge.h"

#include <memory>

#include "platform/threads/MainThreadQueue.h"

namespace engine {

void ApplicationContext::showToast(std::string text, ToastLength length) {
    const double seconds = length == ToastLength::Long ? Toast::kLongSeconds : Toast::kShortSeconds;
    m_queue.post([this, text = std::move(text), seconds]() mutable { m_board.add(std::move(text), seconds, m_clock()); });
}

void Activity::runOnUiThread(std::function<void()> step) {
    auto delivery = std::make_shared<MainThreadQueue::Delivery>(m_queue.expectDelivery());
    // The delivery ends with the step, also when the step fails: what it
    // handed on by then still lands.
    m_uiThread.post([delivery, step = std::move(step)] { step(); });
}

}  // namespace engine
