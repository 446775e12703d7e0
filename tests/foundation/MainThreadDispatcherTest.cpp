/*
 * Checks that work queued from any thread is run on the main thread, inside a frame of the engine.
 * Both tests make the dispatcher for the fixture's engine, hand it callables through Enqueue and
 * call RunFrame, which is when the queue is worked off.
 */
#include "foundation/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FoundationFixture.h"
#include "foundation/Services.h"

using MainThreadDispatcherTest = FoundationTest;

TEST_F(MainThreadDispatcherTest, TheStartOrderMakesItOnceAndAnEmptyActionIsHarmless) {
    foundation::MakeServices(engine());
    foundation::MakeServices(engine());
    EXPECT_NE(engine().Find("MainThreadDispatcher"), nullptr);
    EXPECT_EQ(CountLines(engine::LogLevel::Debug, "Create singleton object: MainThreadDispatcher"), 1);
    // An empty callable is queued on purpose: the frame after it has to get through the queue
    // without calling it.
    foundation::MainThreadDispatcher::Instance(engine())->Enqueue({});
    engine().RunFrame();
}

TEST_F(MainThreadDispatcherTest, ActionsFromOtherThreadsRunInTheNextFrameInPostingOrder) {
    auto* dispatcher = foundation::MainThreadDispatcher::Make(engine());
    ASSERT_NE(dispatcher, nullptr);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(3);  // touched on the main thread only
    int offMainThread = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                dispatcher->Enqueue([&, t, i] {
                    offMainThread += std::this_thread::get_id() != mainThread ? 1 : 0;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
        });
    }
    // Joining before the frame puts all 900 actions in the queue, so a single RunFrame must run
    // them. Order is checked per thread, since the order between threads is not fixed.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame
    engine().RunFrame();
    EXPECT_EQ(offMainThread, 0);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), 300u);
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
        }
    }
}
