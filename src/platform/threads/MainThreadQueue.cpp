/*
 * Collects work under a mutex and runs it in drain, which first waits for the count of open
 * deliveries to reach zero. post and deliveryEnded both wake that wait.
 */
#include "platform/threads/MainThreadQueue.h"

#include "platform/core/DebugLog.h"

namespace engine {

MainThreadQueue::Delivery& MainThreadQueue::Delivery::operator=(Delivery&& other) noexcept {
    if (this != &other) {
        // The delivery held so far must be ended, or its count would never drop and each drain
        // would wait the full kLongestWait.
        end();
        m_queue = other.m_queue;
        other.m_queue = nullptr;
    }
    return *this;
}

void MainThreadQueue::Delivery::end() {
    // Makes end harmless on a second call or a moved-from delivery.
    if (!m_queue) return;
    m_queue->deliveryEnded();
    m_queue = nullptr;
}

MainThreadQueue::MainThreadQueue() : m_main(std::this_thread::get_id()) {}

void MainThreadQueue::post(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(work));
    }
    m_changed.notify_all();
}

MainThreadQueue::Delivery MainThreadQueue::expectDelivery() {
    std::lock_guard lock(m_mutex);
    ++m_inFlight;
    return Delivery(this);
}

void MainThreadQueue::deliveryEnded() {
    {
        std::lock_guard lock(m_mutex);
        --m_inFlight;
    }
    m_changed.notify_all();
}

std::size_t MainThreadQueue::drain() {
    bool late = false;
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, kLongestWait, [this] { return m_inFlight == 0; })) {
            late = !m_saidLate;
            m_saidLate = true;
        }
        // Swapping under the lock lets the items run without it, so they may call post themselves
        // without deadlock.
        m_running.swap(m_items);
    }
    if (late) debugLog().write("Main-thread queue: work on another thread is late; going on without waiting for it");
    // Work posted while these run (from any thread) waits for the next drain.
    for (auto& work : m_running) work();
    const std::size_t ran = m_running.size();
    m_running.clear();
    return ran;
}

std::size_t MainThreadQueue::waiting() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

}  // namespace engine
