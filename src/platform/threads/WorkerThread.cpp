#include "platform/threads/WorkerThread.h"

#include "platform/threads/Threads.h"

namespace engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void WorkerThread::post(std::function<void()> job) {
    if constexpr (!kThreadsAvailable) {
        // Jobs only hand their results over through the main-thread queue, so
        // running one now on the caller's thread keeps that order.
        m_inline = true;
        try {
            job();
        } catch (...) {
        }
        m_inline = false;
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

bool WorkerThread::onThisThread() const {
    if constexpr (!kThreadsAvailable) return m_inline;
    std::lock_guard lock(m_mutex);
    return m_thread.joinable() && std::this_thread::get_id() == m_thread.get_id();
}

void WorkerThread::run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            // A failing job ends that job; the next one still runs.
        }
    }
}

}  // namespace engine
