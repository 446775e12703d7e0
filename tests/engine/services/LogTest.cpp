/*
 * Exercises the log through its listeners: what they hear, whether they may change the listener
 * list or write lines while being called, and whether lines from several threads get through. Echo
 * is turned off, directly or by LogCapture, to keep the lines off standard error.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(LogTest, ListenersHearEveryLineWithItsLevel) {
    Log log;
    support::LogCapture capture(log);
    log.Info("one");
    log.Warning("two");
    log.Error("three");
    log.Exception("four");
    const std::vector<std::pair<LogLevel, std::string>> expected{{LogLevel::Info, "one"},
                                                                 {LogLevel::Warning, "two"},
                                                                 {LogLevel::Error, "three"},
                                                                 {LogLevel::Exception, "four"}};
    EXPECT_EQ(capture.lines(), expected);
}

TEST(LogTest, AListenerMayAddAndRemoveListeners) {
    Log log;
    log.SetEcho(false);
    std::vector<std::string> heard;
    int second = 0;
    int first = 0;
    // The lambda holds first by reference, and AddListener has returned its id before any line is
    // written. Line "a" makes this listener remove itself and add the second, "b" reaches the
    // second alone, and "c" finds neither.
    first = log.AddListener([&](LogLevel, const std::string& line) {
        heard.push_back("first:" + line);
        log.RemoveListener(first);
        second = log.AddListener([&](LogLevel, const std::string& l) { heard.push_back("second:" + l); });
    });
    log.Info("a");  // the listener added meanwhile starts with the next line
    log.Info("b");
    log.RemoveListener(second);
    log.Info("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:b"}));
}

TEST(LogTest, ListenersMayWriteToTheLogThemselves) {
    Log log;
    support::LogCapture capture(log);
    log.AddListener([&](LogLevel level, const std::string& line) {
        // The level check ends the recursion: the Info line written here comes back to this same
        // listener and is ignored.
        if (level == LogLevel::Error) {
            log.Info("reported: " + line);
        }
    });
    log.Error("bad");
    EXPECT_TRUE(capture.Has(LogLevel::Info, "reported: bad"));
}

TEST(LogTest, LinesFromManyThreadsAllArrive) {
    Log log;
    log.SetEcho(false);
    std::atomic<int> count{0};
    log.AddListener([&](LogLevel, const std::string&) { count.fetch_add(1); });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                log.Warning("line");
                if (i % 100 == 0) {
                    // Runs at i = 0, 100, 200, 300 and 400, so the listener list changes while
                    // other threads write. These listeners count nothing.
                    log.RemoveListener(log.AddListener([](LogLevel, const std::string&) {}));
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Four threads write 500 lines each. The count is read after the joins, when no writer is
    // left.
    EXPECT_EQ(count.load(), 2000);
}

}  // namespace
}  // namespace engine
