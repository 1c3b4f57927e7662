/*
 * Checks how work crosses threads: MainThreadQueue collects work from any thread and runs it when
 * the main thread drains it, WorkerThread runs jobs in order on a thread of its own, and the debug
 * log hands lines from other threads to the main one. A Delivery announces work that is still to
 * come, so that a drain waits for it. The test's own thread plays the main thread throughout.
 */
#include "platform/threads/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/threads/WorkerThread.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"

namespace {

using engine::MainThreadQueue;

// Long enough that a drain which did not wait would run before it is done.
void busyWork() {
    for (int i = 0; i < 20000; ++i) std::this_thread::yield();
}

TEST(MainThreadQueueTest, WorkPostedFromAnyThreadRunsAtTheDrainOnTheMainThreadInOrder) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    std::vector<std::thread::id> where;
    // Makes a job that notes its name and the thread it ran on. The vectors need no lock, because
    // the jobs run in the drain and not on the posting thread.
    const auto record = [&](std::string what) {
        return [&ran, &where, what] {
            ran.push_back(what);
            where.push_back(std::this_thread::get_id());
        };
    };
    queue.post(record("main 1"));
    std::thread other([&] {
        queue.post(record("other 1"));
        queue.post(record("other 2"));
    });
    // Joining before the last post fixes the order between the threads; otherwise "main 2" could
    // land ahead of the other thread's work.
    other.join();
    queue.post(record("main 2"));
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.waiting(), 4u);

    EXPECT_EQ(queue.drain(), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"main 1", "other 1", "other 2", "main 2"}));
    for (const auto& id : where) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int second = 0;
    // The inner job is posted in the middle of a drain. Leaving it for the next one means that
    // work which keeps posting more work cannot hold a drain forever.
    queue.post([&] { queue.post([&] { ++second; }); });
    queue.drain();
    EXPECT_EQ(second, 0);
    queue.drain();
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueueTest, ADrainWaitsForWorkStillUnderWayOnAnotherThread) {
    MainThreadQueue queue;
    bool landed = false;
    for (int round = 0; round < 10; ++round) {
        landed = false;
        // Announced before the thread starts; otherwise the drain could run first and find nothing
        // to wait for.
        auto delivery = std::make_shared<MainThreadQueue::Delivery>(queue.expectDelivery());
        std::thread worker([&queue, &landed, delivery] {
            busyWork();
            // Must come before end(), which releases the waiting drain: the other way round, the
            // drain could finish without this job.
            queue.post([&landed] { landed = true; });
            delivery->end();
        });
        queue.drain();
        // Checked before the join, so it is the drain that did the waiting.
        EXPECT_TRUE(landed) << "round " << round;
        worker.join();
    }
}

TEST(MainThreadQueueTest, ADeliveryEndsOnceWhetherEndedOrDropped) {
    MainThreadQueue queue;
    {
        MainThreadQueue::Delivery delivery = queue.expectDelivery();
        // Both objects are destroyed at the end of the scope, yet the moved-from one must not end
        // the delivery a second time.
        MainThreadQueue::Delivery moved = std::move(delivery);
        moved.end();
        moved.end();
    }
    { MainThreadQueue::Delivery dropped = queue.expectDelivery(); }
    engine::testkit::LogCapture log;
    queue.drain();
    EXPECT_TRUE(log.lines().empty()) << "no delivery is left to wait for";
}

TEST(WorkerThreadTest, JobsRunInOrderOnOneThreadOfTheirOwnAndAFailingJobEndsOnlyItself) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // Written on the worker thread, hence atomic.
    std::atomic<bool> sawItself{false};
    {
        engine::WorkerThread worker;
        for (int i = 0; i < 5; ++i) {
            worker.post([&, i] {
                // Thrown before anything is recorded, so job 2 is missing from both vectors and
                // four entries remain.
                if (i == 2) throw std::runtime_error("broken job");
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
                if (worker.onThisThread()) sawItself = true;
            });
        }
        EXPECT_FALSE(worker.onThisThread());
    }  // the destructor lets the queued jobs finish
    // Reading the vectors without a lock is fine here, because the worker has been destroyed and
    // its jobs are done.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4}));
    ASSERT_EQ(threads.size(), 4u);
    for (const auto& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_TRUE(sawItself);
}

TEST(DebugLogHandOffTest, ALineWrittenOnAnotherThreadIsWrittenOnTheMainThreadAtTheNextFrame) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    std::vector<std::thread::id> sinkThreads;
    const int sink = engine::debugLog().addSink(
        [&sinkThreads](double, std::string_view) { sinkThreads.push_back(std::this_thread::get_id()); });

    std::thread other([] { engine::debugLog().write("from the other thread"); });
    other.join();
    EXPECT_TRUE(log.lines().empty()) << "the line waits for the main thread";
    // One frame step is enough to bring the waiting line to the sinks.
    eng.step(1.0 / 60);
    // The sink refers to a local vector, so it is removed before an assertion can leave the test
    // early.
    engine::debugLog().removeSink(sink);

    EXPECT_EQ(log.lines(), std::vector<std::string>{"from the other thread"});
    ASSERT_EQ(sinkThreads.size(), 1u);
    EXPECT_EQ(sinkThreads[0], std::this_thread::get_id());
}

}  // namespace
