/*
 * Checks how a log hands each line to its listeners, to standard error and to a file. Listeners
 * are called as a line is written, on several threads at once if need be, and may themselves write
 * or change the list of listeners. Standard error shows lines from a chosen level up, while the
 * file takes all levels and moves old lines aside when it is full. Tests that don't look at
 * standard error turn the echo off, directly or through the capture.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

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

TEST(LogTest, ALineKnowsWhereItWasWritten) {
    Log log;
    log.SetEcho(false);
    std::vector<std::string> places;
    // A listener may take the place of writing as a third argument; the other tests use the form
    // without it.
    log.AddListener([&](LogLevel, const std::string& line, const Log::Where& where) {
        places.push_back(line + " " + where.file_name() + ":" + std::to_string(where.line()));
    });
    // The number of the line directly below, where the error is written. The two lines must stay
    // together: anything put between them, even a comment, makes the expected place wrong.
    const auto line = std::to_string(__LINE__ + 1);
    log.Error("here");
    // An empty place must still give a file name that can be put into a string; what the name says
    // is left open.
    log.Write(LogLevel::Warning, "nowhere", Log::Where{});
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], "here tests/engine/services/LogTest.cpp:" + line);  // from the repository's root
    EXPECT_EQ(places[1].find("nowhere "), 0u);
}

TEST(LogTest, AListenerMayAddAndRemoveListeners) {
    Log log;
    log.SetEcho(false);
    std::vector<std::string> heard;
    int second = 0;
    int first = 0;
    // The listener needs its own id to remove itself, so first is declared beforehand and captured
    // by reference; it is set before any line is written. Line a reaches the first listener, b the
    // second, and c none.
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
        // Only errors are reported, so the Info line written here comes back to this listener and
        // stops. A log that held a plain lock while calling listeners would hang at this point.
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
    // Atomic because the listener may run on several of the writing threads at once.
    std::atomic<int> count{0};
    log.AddListener([&](LogLevel, const std::string&) { count.fetch_add(1); });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                log.Warning("line");
                if (i % 100 == 0) {
                    // Changes the list while other threads are writing, 5 times in each of the 4
                    // threads. The counting listener must miss nothing meanwhile: 4 times 500
                    // lines make 2000.
                    log.RemoveListener(log.AddListener([](LogLevel, const std::string&) {}));
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(count.load(), 2000);
}

TEST(LogTest, StandardErrorShowsWarningsAndErrorsUnlessAskedForMoreOrLess) {
    struct Case {
        std::optional<LogLevel> asked;  // none: the default
        std::string shown;
    };
    for (const Case& c :
         {Case{std::nullopt, "[warning] w\n[error] e\n[exception] x\n"},
          Case{LogLevel::Debug, "[debug] d\n[info] i\n[warning] w\n[error] e\n[exception] x\n"},
          Case{LogLevel::Info, "[info] i\n[warning] w\n[error] e\n[exception] x\n"},
          Case{LogLevel::Error, "[error] e\n[exception] x\n"}}) {
        // A new log for each case, so a level asked for in one doesn't carry over to the next. The
        // echo stays on, as it is what is tested.
        Log log;
        if (c.asked) {
            log.SetEchoLevel(*c.asked);
        }
        ::testing::internal::CaptureStderr();
        log.Debug("d");
        log.Info("i");
        log.Warning("w");
        log.Error("e");
        log.Exception("x");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
    }
}

TEST(LogTest, LevelsAreNamedAsTheCommandLineNamesThem) {
    EXPECT_EQ(ParseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(ParseLogLevel("info"), LogLevel::Info);
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("error"), LogLevel::Error);
    // Names are matched with their case, and an unknown one gives no level instead of a default.
    EXPECT_EQ(ParseLogLevel("Warning"), std::nullopt);
    EXPECT_EQ(ParseLogLevel("verbose"), std::nullopt);
}

// A file that can't be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFileTest, KeepsEveryLevelAndStaysBoundedByMovingOldLinesAside) {
    support::TempDir dir("logfile");
    const std::filesystem::path file = dir.path() / "twofold.log";
    {
        // The inner scope closes the file before it is read back; logFile is declared after the
        // log it follows, so it goes first.
        Log log;
        log.SetEcho(false);
        std::string problem;
        LogFile logFile(file, problem, 400, 2);
        ASSERT_TRUE(problem.empty()) << problem;
        logFile.Follow(log);
        log.Debug("a debug line");
        log.Warning("a warning");
        // These lines take at least 1490 bytes (10 of 14 and 90 of 15), more than the 1200 that
        // three files of 400 hold, so the oldest must be dropped.
        for (int i = 0; i < 100; ++i) {
            log.Info("line " + std::to_string(i));
        }
    }
    const std::string newest = ReadAll(file);
    EXPECT_NE(newest.find("[info] line 99\n"), std::string::npos);
    EXPECT_LE(newest.size(), 400u);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".1"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".2"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".3")) << "only two older files are kept";
    // The debug line was written first, so if it were still kept it would be in the oldest file.
    EXPECT_EQ(ReadAll(file.string() + ".2").find("[debug] a debug line"), std::string::npos)
        << "the oldest lines went";

    // A new run appends, and its first lines are there at once.
    Log log;
    log.SetEcho(false);
    std::string problem;
    // The limit is now far above what is written, so nothing is moved and the earlier lines stay
    // in the same file.
    LogFile again(file, problem, 1024 * 1024, 2);
    again.Follow(log);
    log.Debug("next run");
    log.Error("something broke");
    // Read while the file is still open for writing, so the lines can't owe their presence to a
    // close.
    const std::string appended = ReadAll(file);
    EXPECT_NE(appended.find("[info] line 99\n"), std::string::npos);
    EXPECT_NE(appended.find("[debug] next run\n"), std::string::npos);
    EXPECT_NE(appended.find("[error] something broke\n"), std::string::npos)
        << "a problem is written at once";
}

TEST(LogFileTest, AFolderThatCannotBeWrittenIsSaidAndWritesNothing) {
    std::string problem;
    // The constructor reports the failure through problem, naming the file, and leaves an object
    // that can still be written to.
    LogFile logFile("/nonexistent-folder/twofold.log", problem);
    EXPECT_NE(problem.find("/nonexistent-folder/twofold.log"), std::string::npos) << problem;
    logFile.Write(LogLevel::Error, "nowhere");  // no crash
}

}  // namespace
}  // namespace engine
