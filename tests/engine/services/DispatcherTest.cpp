/*
 * Checks a queue that carries work from other threads to whichever thread calls RunPending, here
 * the test's own thread in the role of the main loop. Post may be called from any thread, also
 * from inside a running action. A call to RunPending runs only the actions that were queued when
 * it began, so an action posted meanwhile waits for the next call. An exception from an action
 * reaches the caller of RunPending without costing the remaining actions their turn.
 */
#include "engine/util/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Order is promised per posting thread only. Each poster therefore gets its own list, and how the
// posters interleave is not checked.
TEST(DispatcherTest, ActionsFromSeveralThreadsRunOnceInPostingOrderOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    Dispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
    // A plain int is enough, because it changes only inside actions, which the main thread runs.
    int offMainThread = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // The poster number is copied, since the loop variable changes while the thread runs. The
        // rest is captured by reference and stays valid until the threads are joined.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Post([&, t, i] {
                    offMainThread += std::this_thread::get_id() != mainThread ? 1 : 0;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
            finished.fetch_add(1);
        });
    }
    // The order of the two conditions matters: once all posters have finished, nothing new can
    // arrive, so an empty queue seen after that is final.
    while (finished.load() < kThreads || dispatcher.HasPending()) {
        dispatcher.RunPending();  // a frame
        std::this_thread::yield();
    }
    for (auto& poster : posters) {
        poster.join();
    }
    dispatcher.RunPending();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& list = seen[static_cast<std::size_t>(t)];
        // The size is asserted first so that the indexing below cannot run past the end. A lost
        // action makes the list shorter and a repeated one longer.
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(list[static_cast<std::size_t>(i)], i) << "thread " << t;
        }
    }
}

TEST(DispatcherTest, ActionsPostedWhileRunningWaitForTheNextFrame) {
    Dispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Post([&] {
        order.push_back(1);
        dispatcher.Post([&] { order.push_back(3); });
    });
    dispatcher.Post([&] { order.push_back(2); });
    dispatcher.Post({});  // an empty action does nothing
    dispatcher.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    dispatcher.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(dispatcher.HasPending());
}

TEST(DispatcherTest, AFailingActionLosesNoneOfTheOthers) {
    Dispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Post([&] { order.push_back(1); });
    // Whether action 2 runs before the exception leaves RunPending or in the next call is left
    // open. The test fixes only that it runs once and before action 3, which is posted later.
    dispatcher.Post([] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] { order.push_back(2); });
    EXPECT_THROW(dispatcher.RunPending(), std::runtime_error);
    dispatcher.Post([&] { order.push_back(3); });
    dispatcher.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
