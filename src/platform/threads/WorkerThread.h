#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// A thread of its own that runs the jobs handed to it one at a time, in the
// order given. It starts with the first job, so an idle one costs nothing.
// A job that throws ends that job only. The destructor lets the queued jobs
// finish, then joins. Where there are no threads (platform/threads/Threads.h)
// a job runs at once.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> job);
    // True on this worker's own thread.
    bool onThisThread() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    bool m_inline = false;  // a job runs on the caller's thread (no threads)
    std::thread m_thread;
};

}  // namespace engine
