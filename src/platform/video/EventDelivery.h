#pragma once

#include <functional>

#include "platform/threads/WorkerThread.h"

namespace engine {

class MainThreadQueue;

// On which thread a video network reports. Either way its handlers run on the
// main thread: the report is handed to the engine's main-thread queue first.
enum class EventThread { Main, Worker };

// How a network's events reach the game: always through the main-thread
// queue, posted there by the main thread itself or by a worker thread of the
// network's own, as a network library that reports from its threads would.
class EventDelivery {
public:
    explicit EventDelivery(MainThreadQueue& queue) : m_queue(queue) {}

    void setThread(EventThread thread) { m_thread = thread; }
    EventThread thread() const { return m_thread; }
    // raise runs later, on the main thread, when the queue is drained.
    void deliver(std::function<void()> raise);

private:
    MainThreadQueue& m_queue;
    EventThread m_thread = EventThread::Main;
    WorkerThread m_worker;  // declared last: it joins before the rest goes
};

}  // namespace engine
