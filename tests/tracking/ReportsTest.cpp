// The event and error reports against a real report server on this machine: the framing of
// the bodies, the error reporter's rules, its text, and what happens when a report fails.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ReportServer.h"
#include "TrackingFixture.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "support/DeadAddress.h"
#include "tracking/report/ErrorReport.h"
#include "tracking/report/HttpReport.h"
#include "tracking/report/ReportEndpoints.h"

namespace tracking {
namespace {

using engine::LogLevel;
using namespace std::chrono_literals;

/// The engines' clock: like the manual clock, its wall time moves with the frames and when
/// told, and also, when asked, by a step after every reading of it (from any thread).
class ReportClock final : public engine::Clock {
public:
    struct Moves {
        std::atomic<std::int64_t> wallOffset{0};
        std::atomic<std::int64_t> stepOnRead{0};
    };
    explicit ReportClock(std::shared_ptr<Moves> moves) : moves_(std::move(moves)) {}
    [[nodiscard]] double Seconds() const override { return seconds_.load(); }
    [[nodiscard]] std::int64_t WallMillis() const override {
        return kStart + static_cast<std::int64_t>(seconds_.load() * 1000.0) +
               moves_->wallOffset.fetch_add(moves_->stepOnRead.load());
    }
    void Step(double seconds) override { seconds_.store(seconds_.load() + seconds); }

private:
    static constexpr std::int64_t kStart = 1'767'225'600'000;
    std::shared_ptr<Moves> moves_;
    std::atomic<double> seconds_{0};
};

/// Outlives every engine of a test (a base, so that it is made before them).
struct ClockMoves {
    std::shared_ptr<ReportClock::Moves> moves = std::make_shared<ReportClock::Moves>();
};

class ReportsTest : private ClockMoves, public TrackingTest {
protected:
    ReportsTest() : TrackingTest([moves = moves] { return std::make_unique<ReportClock>(moves); }) {}

    /// The error reporter installed as at start-up, pointed at the server.
    void StartReporting(const std::string& baseUrl) {
        ReportEndpoints::SetReportServer(engine(), baseUrl);
        ErrorReport::Install(engine());
    }
    /// Waits until every report sent so far has had its answer.
    void Settle() { ASSERT_TRUE(engine().http().WaitIdle(10s)); }
    /// Moves the engine's wall clock on, as a wait between two errors does.
    void Advance(double seconds) { moves->wallOffset += static_cast<std::int64_t>(seconds * 1000.0); }
    /// Every reading of the wall clock moves it on by this much afterwards.
    void StepOnRead(std::chrono::milliseconds step) { moves->stepOnRead = step.count(); }

    ReportServer server_;
};

// --- framing ---------------------------------------------------------------------------------

TEST_F(ReportsTest, BodiesAreFramedByTheirLength) {
    struct Case {
        std::size_t payload;
        std::size_t body;
        std::string head;  // bytes before the payload
        std::string tail;  // bytes after it
    };
    // The form changes at n + 4 = 32768. For 32764 the body is 6 + 32764 + 2 = 32772 bytes, and
    // the head ends in 0x80 0x04, which is 32772 with the high byte first; 0x9c48 is likewise
    // 40008. The heads are built with an explicit length of 6, since a plain C string would end at
    // the first zero.
    const Case cases[] = {
        {100, 104, "", std::string(4, '\0')},
        {32763, 32767, "", std::string(4, '\0')},  // the last short one: n + 4 < 32768
        {32764, 32772, std::string("\0\0\0\0\x80\x04", 6), std::string(2, '\0')},
        {40000, 40008, std::string("\0\0\0\0\x9c\x48", 6), std::string(2, '\0')},
        {0, 4, "", std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        const std::string payload(c.payload, 'p');
        const std::string body = HttpReport::Frame(payload);
        EXPECT_EQ(body.size(), c.body) << c.payload;
        // Checks the payload's place as well as the added bytes; the size alone could match with a
        // wrong head.
        EXPECT_EQ(body, c.head + payload + c.tail) << c.payload;
    }
}

// Sends one body of each form through a real connection, as zero bytes are easily lost where a
// body is treated as a C string.
TEST_F(ReportsTest, PostedBodiesArriveWithTheirExactBytes) {
    for (const std::size_t size : {std::size_t{100}, std::size_t{40000}}) {
        std::string payload;
        for (std::size_t i = 0; i < size; ++i) {
            // A repeating alphabet, unlike a run of one letter, shows a payload that is shifted:
            // "abc" has to start exactly at byte 6 of the long form.
            payload += static_cast<char>('a' + i % 26);
        }
        HttpReport::HttpPost(engine().http(), engine().log(), server_.baseUrl() + "/event", payload, 5000);
        // Waits for each post, so bodies[0] is the short one and bodies[1] the long one.
        Settle();
    }
    const auto bodies = server_.Bodies("/event");
    ASSERT_EQ(bodies.size(), 2u);
    // Sizes are asserted before cutting, because substr throws when its start lies past the end.
    ASSERT_EQ(bodies[0].size(), 104u);
    EXPECT_EQ(bodies[0].substr(100), std::string(4, '\0'));
    ASSERT_EQ(bodies[1].size(), 40008u);
    EXPECT_EQ(bodies[1].substr(0, 6), std::string("\0\0\0\0\x9c\x48", 6));
    EXPECT_EQ(bodies[1].substr(6, 3), "abc");
    EXPECT_EQ(bodies[1].substr(40006), std::string(2, '\0'));
    EXPECT_EQ(CountLines(LogLevel::Info, "Handle Http Callback"), 0) << "both were answered with 200";
}

// --- the error reporter's rules ----------------------------------------------------------------

TEST_F(ReportsTest, ErrorReportsFollowTheQuietAndOncePerRunRules) {
    struct Logged {
        double secondsLater;  // after the previous line
        LogLevel level;
        std::string message;
    };
    struct Case {
        const char* name;
        std::vector<Logged> lines;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"two identical errors a second apart",
         {{0, LogLevel::Error, "boom"}, {1, LogLevel::Error, "boom"}},
         {"boom"}},
        {"a burst sends only its first, a later one goes",
         {{0, LogLevel::Error, "A"}, {0.05, LogLevel::Error, "B"}, {0.2, LogLevel::Error, "C"}},
         {"A", "C"}},
        {"errors not sent still count for the quiet time",
         {{0, LogLevel::Error, "A"}, {0.06, LogLevel::Error, "B"}, {0.06, LogLevel::Error, "C"}},
         {"A"}},
        {"each message once per run",
         {{0, LogLevel::Error, "A"}, {1, LogLevel::Error, "B"}, {1, LogLevel::Error, "A"}},
         {"A", "B"}},
        {"warnings and info lines never, exceptions too",
         {{0, LogLevel::Warning, "w"}, {1, LogLevel::Info, "i"}, {1, LogLevel::Exception, "x"}},
         {"x"}},
    };
    for (const Case& c : cases) {
        Restart();
        ReportServer server;
        StartReporting(server.baseUrl());
        PublishRemote({.openErrorReport = true});
        for (const Logged& line : c.lines) {
            Advance(line.secondsLater);
            // From no known place, so that only the messages tell the lines apart.
            engine().log().Write(line.level, line.message, engine::Log::Where{});
            Settle();
        }
        std::vector<std::string> reported;
        for (const std::string& payload : server.Payloads("/MusicError")) {
            const std::size_t at = payload.find("\nErrorCondition:") + 16;
            reported.push_back(payload.substr(at, payload.find('\n', at) - at));
        }
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

TEST_F(ReportsTest, NothingIsReportedUntilTheRemoteConfigurationAllowsIt) {
    StartReporting(server_.baseUrl());
    engine().log().Error("before the remote configuration");
    Advance(1);
    PublishRemote({.openDataTracker = true, .openDataTrackerBase = true, .openErrorReport = false});
    engine().log().Error("with openErrorReport off");
    Settle();
    EXPECT_TRUE(server_.Bodies("/MusicError").empty());

    Advance(1);
    PublishRemote({.openErrorReport = true});
    engine().log().Error("now");
    Settle();
    EXPECT_EQ(server_.Bodies("/MusicError").size(), 1u);
}

TEST_F(ReportsTest, AReportCarriesTheIdentityBlockAndTheError) {
    StartReporting(server_.baseUrl());
    PublishRemote({.openErrorReport = true});
    engine().log().Error("Brick.Merge: no such column");
    Settle();
    const auto payloads = server_.Payloads("/MusicError");
    ASSERT_EQ(payloads.size(), 1u);
    const std::regex text(
        "APPIdentifier:com\\.twofold\\.game\nAppVersion:1\\.0\\.0\nUDID:[0-9a-f]{32}\nIDFA:([0-9a-f]{16})?\n"
        "IMEI:\nTime:[0-9]{4}/[0-9]{1,2}/[0-9]{1,2} [0-9]{1,2}:[0-9]{2}:[0-9]{2}\n"
        "ErrorCondition:Brick\\.Merge: no such column\n"
        "ErrorStackTraceat .*AReportCarriesTheIdentityBlockAndTheError.* "
        "\\(tests/tracking/ReportsTest\\.cpp:[0-9]+\\)\n");
    EXPECT_TRUE(std::regex_match(payloads[0], text)) << payloads[0];
    EXPECT_TRUE(payloads[0].starts_with(ErrorReport::Instance(engine()).userInfo() + "\nTime:"));
    EXPECT_EQ(CountLines(LogLevel::Debug, "错误日志汇报:" + payloads[0]), 1);
    EXPECT_EQ(CountLines(LogLevel::Debug, "错误日志汇报系统初始化"), 1);
}

// The quiet time runs on the engine's clock, frames included, and the report's time is its
// wall time: a test, like a player away for a day, moves it at will.
TEST_F(ReportsTest, TheQuietTimeAndTheReportsTimeAreTheEnginesClock) {
    const auto localDate = [](std::int64_t millis) {
        const std::time_t seconds = millis / 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        return "Time:" + std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) + "/" +
               std::to_string(local.tm_mday) + " ";
    };
    StartReporting(server_.baseUrl());
    PublishRemote({.openErrorReport = true});
    const std::int64_t start = engine().NowMillis();
    engine().log().Error("A");
    Settle();
    engine().log().Error("B");  // the same instant: inside the quiet time
    engine().RunFrames(3);      // 0.1 s of game time
    engine().log().Error("C");
    Settle();
    Advance(24 * 60 * 60);
    engine().log().Error("D");
    Settle();
    const auto payloads = server_.Payloads("/MusicError");
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_NE(payloads[0].find(localDate(start)), std::string::npos) << payloads[0];
    EXPECT_NE(payloads[0].find("ErrorCondition:A\n"), std::string::npos);
    EXPECT_NE(payloads[1].find("ErrorCondition:C\n"), std::string::npos);
    EXPECT_NE(payloads[2].find(localDate(start + 24 * 60 * 60 * 1000)), std::string::npos) << payloads[2];
}

TEST_F(ReportsTest, ErrorsLoggedAtOnePlaceAreReportedOnce) {
    StartReporting(server_.baseUrl());
    PublishRemote({.openErrorReport = true});
    for (const char* message : {"first", "second"}) {
        engine().log().Error(message);
        Settle();  // one report at a time, so they arrive in order
        Advance(1);
    }
    engine().log().Error("elsewhere");
    Settle();
    const auto payloads = server_.Payloads("/MusicError");
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_NE(payloads[0].find("ErrorCondition:first\n"), std::string::npos);
    EXPECT_NE(payloads[1].find("ErrorCondition:elsewhere\n"), std::string::npos);
}

TEST_F(ReportsTest, ADistinctStackTraceIsReportedOnce) {
    StartReporting(server_.baseUrl());
    ErrorReport& report = ErrorReport::Instance(engine());
    report.AddError("first", "at Board.Add");
    Settle();  // one report at a time, so they arrive in order
    Advance(1);
    report.AddError("second", "at Board.Add");  // the same place: not again
    Advance(1);
    report.AddError("third", "at Board.Remove");
    Settle();
    const auto payloads = server_.Payloads("/MusicError");
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_TRUE(payloads[0].ends_with("ErrorCondition:first\nErrorStackTraceat Board.Add\n"));
    EXPECT_TRUE(payloads[1].ends_with("ErrorCondition:third\nErrorStackTraceat Board.Remove\n"));
}

// --- failures ------------------------------------------------------------------------------------

TEST_F(ReportsTest, AFailedReportIsNotRetriedAndNeverReportsItself) {
    StartReporting(support::DeadBaseUrl());
    PublishRemote({.openErrorReport = true});
    engine().log().Error("first");
    Settle();
    Advance(1);
    engine().log().Error("second");
    Settle();
    Advance(1);
    engine().RunFrames(5);
    Settle();

    EXPECT_EQ(CountLines(LogLevel::Error, ""), 2) << "only the game's own errors";
    EXPECT_EQ(CountLines(LogLevel::Info, "HTTP POST"), 2) << "one attempt per error";
    EXPECT_EQ(CountLines(LogLevel::Info, "Handle Http Callback, code:0 content:"), 2);
    EXPECT_EQ(CountLines(LogLevel::Debug, "错误日志汇报:"), 2);
}

TEST_F(ReportsTest, AnAddressTheClientRefusesIsAWarningNotAnError) {
    StartReporting(server_.baseUrl());
    // Replaces only the address for errors, after StartReporting has set the usual one.
    ErrorReport::Instance(engine()).SetUrl("http://192.0.2.1/MusicError");  // plain http off this machine
    PublishRemote({.openErrorReport = true});
    engine().log().Error("boom");
    Settle();
    // The one error is "boom"; the refusal itself is logged as a warning and so cannot start
    // another report.
    EXPECT_EQ(CountLines(LogLevel::Error, ""), 1);
    EXPECT_EQ(CountLines(LogLevel::Warning, "HttpReport: the report is not sent: only https"), 1);
}

// --- threads ---------------------------------------------------------------------------------------

// Errors from several threads at once follow the rules as if they came one after another.
TEST_F(ReportsTest, ErrorsFromManyThreadsAtOnceAreEachReportedOnce) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 20;
    for (const bool frozen : {false, true}) {
        Restart();
        ReportServer server;
        StartReporting(server.baseUrl());
        // Frozen: every error at the same instant, so only the very first may go. Otherwise
        // a second passes between any two, so each message goes exactly once.
        StepOnRead(frozen ? 0ms : 1000ms);
        PublishRemote({.openErrorReport = true});

        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        engine::Log& log = engine().log();
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&log, &go] {
                while (!go.load()) {
                    std::this_thread::yield();
                }
                for (int m = 0; m < kMessages; ++m) {
                    log.Error("error " + std::to_string(m), engine::Log::Where{});  // told apart by message
                }
            });
        }
        go = true;
        for (auto& thread : threads) {
            thread.join();
        }
        Settle();

        const auto payloads = server.Payloads("/MusicError");
        std::set<std::string> conditions;
        for (const std::string& payload : payloads) {
            conditions.insert(payload.substr(payload.find("ErrorCondition:")));
        }
        if (frozen) {
            EXPECT_EQ(payloads.size(), 1u);
        } else {
            EXPECT_EQ(payloads.size(), static_cast<std::size_t>(kMessages));
            EXPECT_EQ(conditions.size(), static_cast<std::size_t>(kMessages)) << "no message twice";
        }
    }
}

}  // namespace
}  // namespace tracking
