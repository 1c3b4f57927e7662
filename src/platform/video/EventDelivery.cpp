/*
 * Hands a callback to the main-thread queue, either directly or through a worker thread.
 */
#include "platform/video/EventDelivery.h"

#include <memory>

#include "platform/threads/MainThreadQueue.h"

namespace engine {

void EventDelivery::deliver(std::function<void()> raise) {
    if (m_thread == EventThread::Main) {
        m_queue.post(std::move(raise));
        return;
    }
    // Taken before the worker gets the job and ended after raise is queued.
    auto delivery = std::make_shared<MainThreadQueue::Delivery>(m_queue.expectDelivery());
    m_worker.post([this, delivery, raise = std::move(raise)]() mutable {
        m_queue.post(std::move(raise));
        delivery->end();
    });
}

}  // namespace engine
