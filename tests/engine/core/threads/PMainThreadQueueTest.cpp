#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/threads/PMainThreadQueue.h"

namespace {

using Quelm::PMainThreadQueue;

// Tasks run in posting order, on the draining thread; a task that posts again waits for the next drain, so a
// drain always ends; clear drops what waits.
TEST(PMainThreadQueue, DrainRunsWhatWasPostedInOrderAndLeavesLaterPostsForTheNextDrain)
{
    PMainThreadQueue queue;
    std::vector<int> order;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
    queue.post([&] { order.push_back(1); });
    queue.post([&] {
        order.push_back(2);
        onMain = onMain && std::this_thread::get_id() == main;
        queue.post([&] { order.push_back(3); });
    });
    queue.post({}); // an empty task is never queued

    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(queue.getPendingCount(), 1u);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    queue.post([&] { order.push_back(4); });
    queue.clear();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(order.size(), 3u);
}

// Posts from several threads while the main thread drains: every task runs exactly once.
TEST(PMainThreadQueue, PostsFromOtherThreadsEachRunOnce)
{
    PMainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                queue.post([&ran] { ++ran; }); // only the draining thread touches ran
                posted.fetch_add(1);
            }
        });
    while (posted.load() < kThreads * kPosts)
        queue.drain();
    for (std::thread& thread : threads)
        thread.join();
    queue.drain();
    EXPECT_EQ(ran, kThreads * kPosts);
}

} // namespace
