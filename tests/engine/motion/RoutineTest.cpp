/*
 * Runs small coroutines on the engine's routine scheduler and checks in which frame each of their
 * steps happens. The routines write to a Journal, which stamps every line with the current frame
 * number, and the tests compare the whole list, so an extra, missing or late step fails. Start
 * runs a routine up to its first suspension straight away; later steps come from the frames that
 * RunUntilFrame runs. At 1/30 s a frame, a wait of 0.1 s is 3 frames and one of 0.5 s is 15.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/log/Log.h"

using engine::Routine;
using engine::RoutineHandle;

namespace {

// What the routines below report, with the frame in which they did it.
struct Journal {
    const engine::Engine* engine = nullptr;
    std::vector<std::pair<long long, std::string>> lines;
    void Write(std::string line) { lines.emplace_back(engine->time().frameCount, std::move(line)); }
};

// Records its own end, so a test can see a coroutine frame being freed.
struct FrameGuard {
    // Written through when the coroutine frame is freed, even if that happens long after the last
    // step, so the journal has to outlive the routine.
    Journal* journal;
    ~FrameGuard() { journal->Write("freed"); }
};

// The guard is a local of the coroutine and lives in its frame. "freed" is therefore written
// either when the body runs to its end or when the scheduler destroys the routine while it is
// suspended; only in the first case does "waited" come before it.
Routine WaitThenWrite(Journal* journal, float seconds) {
    FrameGuard guard{journal};
    journal->Write("start");
    co_await engine::Wait(seconds);
    journal->Write("waited");
}

Routine CountFrames(Journal* journal, int frames) {
    for (int i = 0; i < frames; ++i) {
        journal->Write("tick");
        co_await engine::NextFrame();
    }
}

Routine WaitUntil(Journal* journal, const bool* flag) {
    // The lambda copies the pointer, not the value, so each check reads the flag as it is then.
    // The flag must live as long as the routine waits.
    co_await engine::Until([flag] { return *flag; });
    journal->Write("condition");
}

// Answered when the test says so, as the HTTP client's operation is by its worker.
class FakeOperation {
public:
    [[nodiscard]] bool done() const { return done_; }
    [[nodiscard]] const engine::HttpResponse& response() const { return response_; }
    void Answer(engine::HttpResponse response) {
        // The response is stored before done_ is raised, so whoever sees done() as true finds the
        // answer in place. A plain bool will do here because the test answers on the thread that
        // also runs the frames.
        response_ = std::move(response);
        done_ = true;
    }

private:
    engine::HttpResponse response_;
    bool done_ = false;
};

// Checked at compile time for both types, so that what the fake shows about WaitFor applies to the
// kind of operation the HTTP client hands out.
static_assert(engine::PolledOperation<engine::HttpOperation>);
static_assert(engine::PolledOperation<FakeOperation>);

Routine AskServer(Journal* journal, std::shared_ptr<FakeOperation> operation) {
    // Moving the pointer into the awaited object leaves the routine's own parameter empty, so the
    // operation is not kept alive for the rest of the body.
    const engine::HttpResponse answer = co_await engine::WaitFor(std::move(operation));
    journal->Write(answer.ok() ? "answer " + answer.body : "failed: " + answer.error);
}

Routine Blink(Journal* journal, int times) {
    for (int i = 0; i < times; ++i) {
        co_await engine::Wait(0.1f);
        journal->Write("blink");
    }
}

Routine ShowThenBlink(Journal* journal) {
    journal->Write("show");
    co_await Blink(journal, 2);
    journal->Write("after blink");
    co_await Blink(journal, 0);  // ends at once: no frame lost
    journal->Write("done");
}

Routine Fail(Journal* journal) {
    // Suspends first, so the exception is thrown while the scheduler resumes the routine and not
    // inside Start.
    co_await engine::NextFrame();
    journal->Write("throwing");
    throw std::runtime_error("server answer unreadable");
}

Routine CatchNested(Journal* journal) {
    try {
        // An exception that leaves the nested routine comes out of this co_await, so an ordinary
        // try block around it catches it.
        co_await Fail(journal);
    } catch (const std::exception& e) {
        journal->Write(std::string("caught ") + e.what());
    }
}

// The recommended shape: a member-function routine hosted by its own component.
class Marquee : public engine::Cloneable<Marquee> {
public:
    Journal* journal = nullptr;

protected:
    void Start() override { engine().routines().Start(*this, ShowLines(10)); }

private:
    Routine ShowLines(int count) {
        for (int i = 0; i < count; ++i) {
            journal->Write("line " + std::to_string(i));
            co_await engine::NextFrame();
        }
    }
};

class RoutineTest : public MotionTest {
protected:
    // Write reads the frame number through this pointer, so it has to be set before any routine is
    // started.
    RoutineTest() { journal.engine = &engine(); }
    using Lines = std::vector<std::pair<long long, std::string>>;
    Journal journal;
};

TEST_F(RoutineTest, WaitResumesAfterItsGameTimeAtThirtyFramesPerSecond) {
    auto& host = Make("Host");
    const RoutineHandle handle = routines().Start(host, WaitThenWrite(&journal, 0.5f));
    EXPECT_EQ(journal.lines, (Lines{{0, "start"}}));  // the first step runs at once
    EXPECT_TRUE(routines().IsRunning(handle));
    // Twice as long as the wait needs, so a second resume would show up as an extra line.
    RunUntilFrame(30);
    EXPECT_EQ(journal.lines, (Lines{{0, "start"}, {15, "waited"}, {15, "freed"}}));
    EXPECT_FALSE(routines().IsRunning(handle));
    EXPECT_EQ(routines().RunningCount(), 0);
}

// A delayed call is a routine: game time, and gone with its host (its capture may be the host).
TEST_F(RoutineTest, ADelayedCallRunsAfterItsGameTimeAndNeverAfterItsHost) {
    auto& host = Make("Host");
    auto& doomed = Make("Doomed");
    routines().Start(host, engine::CallAfter(0.5f, [this] { journal.Write("called"); }));
    routines().Start(doomed, engine::CallAfter(0.5f, [this] { journal.Write("called too late"); }));
    // Both calls are due in frame 15; this host is gone long before that, so its call must be
    // dropped and not merely delayed.
    engine().Destroy(&doomed);
    RunUntilFrame(30);
    EXPECT_EQ(journal.lines, (Lines{{15, "called"}}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    auto& host = Make("Host");
    RunUntilFrame(3);
    // Started between frames, so the first tick still counts as frame 3. The resume in frame 6
    // only finds the loop finished and writes nothing.
    routines().Start(host, CountFrames(&journal, 3));
    RunUntilFrame(10);
    EXPECT_EQ(journal.lines, (Lines{{3, "tick"}, {4, "tick"}, {5, "tick"}}));
}

TEST_F(RoutineTest, UntilIsCheckedAtOnceAndThenOncePerFrame) {
    auto& host = Make("Host");
    bool ready = true;
    // The condition already holds, so the routine does not suspend and is finished when Start
    // returns.
    routines().Start(host, WaitUntil(&journal, &ready));
    EXPECT_EQ(journal.lines, (Lines{{0, "condition"}}));
    journal.lines.clear();

    ready = false;
    routines().Start(host, WaitUntil(&journal, &ready));
    RunUntilFrame(5);
    // Set after frame 5 has run, so the check in frame 6 is the first that can see it.
    ready = true;
    EXPECT_TRUE(journal.lines.empty());
    RunUntilFrame(8);
    EXPECT_EQ(journal.lines, (Lines{{6, "condition"}}));
}

TEST_F(RoutineTest, ARoutineWhoseHostDiesIsFreedWithoutResuming) {
    auto& host = Make("Panel");
    const RoutineHandle handle = routines().Start(host, WaitThenWrite(&journal, 1.f));
    RunUntilFrame(5);
    engine().Destroy(&host);  // gone at the end of the next frame
    RunUntilFrame(7);
    // The object goes at the end of frame 6, when that frame's routines have already had their
    // turn. The scheduler notices the missing host in frame 7 and frees the coroutine there.
    EXPECT_EQ(journal.lines, (Lines{{0, "start"}, {7, "freed"}}));
    EXPECT_FALSE(routines().IsRunning(handle));
    // The wait of 1 s would have ended in frame 30; running to 60 shows that nothing resumes after
    // the free.
    RunUntilFrame(60);
    EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(RoutineTest, AComponentsRoutineStartedInItsStartFollowsTheFrameOrderAndEndsWithIt) {
    auto& marquee = Make("Marquee").AddComponent<Marquee>();
    // Adding the component does not call Start yet; that happens in frame 1, so the journal can
    // still be filled in here.
    marquee.journal = &journal;
    RunUntilFrame(2);
    // Started in the behaviour phase of frame 1, first resumed in the routine phase of frame 2.
    EXPECT_EQ(journal.lines, (Lines{{1, "line 0"}, {2, "line 1"}}));
    engine().Destroy(&marquee);
    RunUntilFrame(10);
    EXPECT_EQ(journal.lines.size(), 3u);  // frame 3 still ran: the component went at its end
    EXPECT_EQ(routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StopAndStopAllEndRoutinesAtOnce) {
    auto& panel = Make("Panel");
    auto& other = Make("Other");
    const RoutineHandle close = routines().Start(panel, WaitThenWrite(&journal, 3.f));
    const RoutineHandle watch = routines().Start(panel, WaitThenWrite(&journal, 0.1f));
    const RoutineHandle elsewhere = routines().Start(other, WaitThenWrite(&journal, 0.2f));
    journal.lines.clear();

    routines().StopAll(panel);
    // Still frame 0: the coroutine frames are destroyed inside StopAll, not by a later update.
    EXPECT_EQ(journal.lines, (Lines{{0, "freed"}, {0, "freed"}}));
    EXPECT_FALSE(routines().IsRunning(close));
    EXPECT_FALSE(routines().IsRunning(watch));
    EXPECT_TRUE(routines().IsRunning(elsewhere));

    routines().Stop(elsewhere);
    routines().Stop(elsewhere);  // twice, and unknown handles, are harmless
    routines().Stop(RoutineHandle{});
    // 120 frames are 4 s, past the longest wait of 3 s (frame 90), so a stopped routine that still
    // woke would write "waited".
    RunUntilFrame(120);
    EXPECT_EQ(journal.lines, (Lines{{0, "freed"}, {0, "freed"}, {0, "freed"}}));
}

// Starts a countdown from inside a routine and stops itself.
Routine Starter(Journal* journal, engine::RoutineScheduler* routines, const engine::Object* host,
                RoutineHandle* self) {
    // This wait is needed for *self too: the caller's handle is assigned only after Start has
    // returned, and Start runs the first step.
    co_await engine::NextFrame();
    routines->Start(*host, CountFrames(journal, 2));
    journal->Write("started");
    // A running coroutine cannot be destroyed from within itself, so the body goes on to the next
    // co_await and is not resumed from there.
    routines->Stop(*self);
    co_await engine::NextFrame();
    journal->Write("never");
}

TEST_F(RoutineTest, RoutinesStartedDuringTheUpdateRunTheirFirstStepAndResumeFromTheNextFrame) {
    auto& host = Make("Host");
    RoutineHandle self;
    self = routines().Start(host, Starter(&journal, &routines(), &host, &self));
    RunUntilFrame(5);
    // The inner routine's first tick comes before "started" because Start runs that step before it
    // returns.
    EXPECT_EQ(journal.lines, (Lines{{1, "tick"}, {1, "started"}, {2, "tick"}}));
    EXPECT_EQ(routines().RunningCount(), 0);
}

TEST_F(RoutineTest, AwaitingAnHttpOperationYieldsItsAnswer) {
    auto& host = Make("Host");
    auto pending = std::make_shared<FakeOperation>();
    routines().Start(host, AskServer(&journal, pending));
    RunUntilFrame(4);
    EXPECT_TRUE(journal.lines.empty());
    pending->Answer(engine::HttpResponse{200, R"({"code":0})", ""});
    RunUntilFrame(6);
    EXPECT_EQ(journal.lines, (Lines{{5, R"(answer {"code":0})"}}));

    journal.lines.clear();
    auto answered = std::make_shared<FakeOperation>();
    // Status 0 with an error text stands for a request that got no answer; ok() is false for it
    // and AskServer writes the error.
    answered->Answer(engine::HttpResponse{0, "", "time-out"});
    routines().Start(host, AskServer(&journal, answered));
    // A null operation gives a failed response at once instead of a wait that could never end.
    routines().Start(host, AskServer(&journal, nullptr));
    answered.reset();  // the routine holds the operation while it waits, not after
    EXPECT_EQ(journal.lines, (Lines{{6, "failed: time-out"}, {6, "failed: no request to wait for"}}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheAwaitingOneGoesOn) {
    auto& host = Make("Host");
    routines().Start(host, ShowThenBlink(&journal));
    RunUntilFrame(10);
    // Each blink waits 3 frames. The end of the nested routine resumes the outer one in the same
    // frame, so the last three lines all fall in frame 6.
    EXPECT_EQ(journal.lines,
              (Lines{{0, "show"}, {3, "blink"}, {6, "blink"}, {6, "after blink"}, {6, "done"}}));
}

TEST_F(RoutineTest, AHostDyingDuringANestedRoutineFreesBoth) {
    auto& host = Make("Host");
    routines().Start(host, ShowThenBlink(&journal));
    RunUntilFrame(4);
    // Frame 5 is the host's last, and the second blink was due in frame 6. Neither the inner
    // routine nor the outer one waiting for it may go on.
    engine().Destroy(&host);
    RunUntilFrame(10);
    EXPECT_EQ(journal.lines, (Lines{{0, "show"}, {3, "blink"}}));
    EXPECT_EQ(routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineWithALoggedErrorOrReachTheAwaitingRoutine) {
    auto& host = Make("Host");
    routines().Start(host, Fail(&journal));
    routines().Start(host, CatchNested(&journal));
    RunUntilFrame(3);
    EXPECT_EQ(journal.lines,
              (Lines{{1, "throwing"}, {1, "throwing"}, {1, "caught server answer unreadable"}}));
    const std::vector<std::string> errors = log().Lines(engine::LogLevel::Error);
    // Both routines threw, but only the one nobody awaited is logged; the caught exception leaves
    // no error behind.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("server answer unreadable"), std::string::npos);
    EXPECT_EQ(routines().RunningCount(), 0);
}

TEST_F(RoutineTest, EmptyOrFinishedRoutinesAreRefused) {
    auto& host = Make("Host");
    Routine never;
    EXPECT_EQ(routines().Start(host, std::move(never)), RoutineHandle{});
    // With no frames to count, the body ends within Start. The handle is a real one, unlike that
    // of the empty routine, but already stands for a finished routine.
    const RoutineHandle quick = routines().Start(host, CountFrames(&journal, 0));
    EXPECT_NE(quick, RoutineHandle{});
    EXPECT_FALSE(routines().IsRunning(quick));
}

TEST_F(RoutineTest, RoutinesStillWaitingWhenTheEngineEndsAreFreed) {
    auto& host = Make("Host");
    routines().Start(host, WaitThenWrite(&journal, 10.f));
    // The journal belongs to the fixture and is still alive here, so the guard can write while the
    // engine goes down.
    EndEngine();
    EXPECT_EQ(journal.lines.back().second, "freed");
}

}  // namespace
