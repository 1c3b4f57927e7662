#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Work that other threads hand to the engine's main thread. Any thread may
// post; the engine drains the queue once a frame at one fixed point
// (docs/ENGINE.md), on the main thread, calling everything posted so far in
// the order it was posted. Handlers that touch scene objects, coins or the
// log therefore never run anywhere else.
//
// A thread that is handed work which will post here holds a Delivery while
// it does it. A drain first waits for every Delivery handed out before it, so
// whatever another thread posts lands in the same frame on every run: replays
// stay exact. The wait is bounded; a delivery later than that is left for a
// later frame, and the log says so once.
class MainThreadQueue {
public:
    class Delivery {
    public:
        Delivery() = default;
        explicit Delivery(MainThreadQueue* queue) : m_queue(queue) {}
        Delivery(Delivery&& other) noexcept : m_queue(other.m_queue) { other.m_queue = nullptr; }
        Delivery& operator=(Delivery&& other) noexcept;
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() { end(); }
        // The work is done and posted; a drain need not wait for it any more.
        void end();

    private:
        MainThreadQueue* m_queue = nullptr;
    };

    static constexpr std::chrono::milliseconds kLongestWait{2000};

    // The constructing thread is the main thread.
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    bool onMainThread() const { return std::this_thread::get_id() == m_main; }
    std::thread::id mainThread() const { return m_main; }

    void post(std::function<void()> work);
    // The queue must outlive the returned delivery.
    Delivery expectDelivery();
    // Main thread only. Returns how many posted items ran.
    std::size_t drain();
    std::size_t waiting() const;

private:
    void deliveryEnded();

    std::thread::id m_main;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::function<void()>> m_items;
    std::vector<std::function<void()>> m_running;  // reused by drain
    int m_inFlight = 0;
    bool m_saidLate = false;
};

// Deliveries travel inside copyable callables (std::function) as shared ones.
using SharedDelivery = std::shared_ptr<MainThreadQueue::Delivery>;

}  // namespace engine
