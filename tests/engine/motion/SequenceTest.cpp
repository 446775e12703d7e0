/*
 * Builds tween sequences, runs fixed 1/30 s frames and checks both the animated values and the
 * frame in which each callback fires. Steps are laid out on a timeline before the first frame;
 * afterwards the sequence alone drives the tweens nested in it. The callbacks made by Record
 * append to one shared list, so comparing that list checks order, timing and number of calls
 * together. Expected frames are the timeline position in seconds times 30.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenPtr;
using engine::Vec3;

namespace {

class SequenceTest : public MotionTest {
protected:
    std::function<void()> Record(std::string what) {
        // The text is copied because the callback runs long after this call has returned; the
        // frame number is read when it fires.
        return [this, what] { calls.emplace_back(Frame(), what); };
    }
    std::vector<std::pair<long long, std::string>> calls;
};

TEST_F(SequenceTest, StepsJoinsInsertsIntervalsAndCallbacksInTimelineOrder) {
    auto& tip = Make("Tip");
    auto& image = tip.AddComponent<engine::Image>();
    TweenPtr seq = tweens().Sequence();
    // Move runs from 0 to 0.5 s, and the joined scale starts with it and ends at 1.0 s, where the
    // callback sits. The interval lasts until 1.5 s and the rotation until 2.0 s. The fade is
    // inserted at 0.2 s, ends at 0.3 s (frame 9) and adds nothing to the duration.
    seq->Append(tweens().MoveLocal(tip, {0, 50, 0}, 0.5f)->OnComplete(Record("move")))
        ->Join(tweens().ScaleLocal(tip, 2.f, 1.f)->OnComplete(Record("scale")))
        ->AppendCallback(Record("callback"))
        ->AppendInterval(0.5f)
        ->Append(
            tweens().RotateLocal(tip, {0, 0, 180}, 0.5f)->SetEase(Ease::Linear)->OnComplete(Record("rotate")))
        ->Insert(0.2f, tweens().Fade(image, 0.f, 0.1f)->OnComplete(Record("fade")))
        ->OnComplete(Record("sequence"));
    EXPECT_DOUBLE_EQ(seq->Duration(), 2.0);
    EXPECT_EQ(tweens().ActiveCount(), 1);  // the nested tweens are run by the sequence

    RunUntilFrame(40);
    tip.transform.localEulerAngles.z = 90;  // the rotate step reads its start when it begins
    RunUntilFrame(52);
    // The rotation begins at 1.5 s, frame 45. By frame 52 it has done 7 of its 15 frames, from 90
    // towards 180: 132 degrees.
    EXPECT_NEAR(tip.transform.localEulerAngles.z, 90.f + 90.f * 7 / 15, 1e-2f);
    RunUntilFrame(70);
    EXPECT_EQ(tip.transform.localEulerAngles.z, 180.f);
    const std::vector<std::pair<long long, std::string>> expected{
        {9, "fade"}, {15, "move"}, {30, "scale"}, {30, "callback"}, {60, "rotate"}, {60, "sequence"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(SequenceTest, LeftOverTimeGoesOnToTheNextStep) {
    // Three 0.05 s steps take 4.5 frames: the sequence ends on frame 5, not one step per frame.
    TweenPtr seq = tweens().Sequence();
    // Each step is 1.5 frames long, so frame 2 finishes the first and gives its remaining half to
    // the second. Dropping that half would make every step 2 frames and end in frame 6.
    seq->AppendInterval(0.05f)->AppendInterval(0.05f)->AppendInterval(0.05f)->OnComplete(Record("done"));
    RunUntilFrame(10);
    const std::vector<std::pair<long long, std::string>> expected{{5, "done"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(SequenceTest, YoyoLoopPlaysTheStepsBackwardsInReverseOrder) {
    auto& coin = Make("Coin");
    TweenPtr seq = tweens().Sequence();
    seq->Append(tweens().MoveLocal(coin, {30, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        ->AppendCallback(Record("middle"))
        ->Append(tweens().MoveLocal(coin, {30, 60, 0}, 0.5f)->SetEase(Ease::Linear))
        ->SetLoops(2, LoopType::Yoyo)
        ->OnComplete(Record("done"));
    RunUntilFrame(30);  // the backwards pass has just begun
    EXPECT_NEAR(coin.transform.localPosition.y, 60.f, 1e-3f);
    RunUntilFrame(38);  // first back the second step...
    // 8 of 15 frames back: 60 * 7 / 15 = 28, with x untouched because the first step has not begun
    // its way back.
    EXPECT_NEAR(coin.transform.localPosition.y, 28.f, 1e-3f);
    EXPECT_EQ(coin.transform.localPosition.x, 30.f);
    RunUntilFrame(53);  // ...then the first
    // 23 frames back are 15 for the second step and 8 for the first: 30 * 7 / 15 = 14.
    EXPECT_NEAR(coin.transform.localPosition.x, 14.f, 1e-3f);
    EXPECT_EQ(coin.transform.localPosition.y, 0.f);
    RunUntilFrame(60);
    EXPECT_EQ(coin.transform.localPosition, (Vec3{0, 0, 0}));
    const std::vector<std::pair<long long, std::string>> expected{
        {15, "middle"}, {45, "middle"}, {60, "done"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(SequenceTest, YoyoMirrorsInsertedTweensInTime) {
    TweenPtr seq = tweens().Sequence();
    // Insert takes a tween, so a sequence of zero length carries the callback to 0.2 s. On the way
    // back it is met at 2.0 - 0.2 = 1.8 s, frame 54, not at 1.2 s.
    seq->AppendInterval(1.f)
        ->Insert(0.2f, tweens().Sequence()->AppendInterval(0)->AppendCallback(Record("inserted")))
        ->SetLoops(2, LoopType::Yoyo);
    RunUntilFrame(70);
    const std::vector<std::pair<long long, std::string>> expected{{6, "inserted"}, {54, "inserted"}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, RestartLoopReplaysNestedTweensAndTheirDelays) {
    auto& red = Make("Red");
    TweenPtr wiggle = tweens().Sequence();
    // One pass is delay 0.2 s, turn 0.1 s and return 0.1 s: 12 frames. The turn ends in frame 9 of
    // each pass, hence 9, 21 and 33; a delay honoured only once would bring the later ones
    // forward.
    wiggle->Append(tweens().RotateLocal(red, {0, 0, 10}, 0.1f)->SetDelay(0.2f)->OnComplete(Record("turn")))
        ->Append(tweens().RotateLocal(red, {0, 0, 0}, 0.1f))
        ->SetLoops(3);
    RunUntilFrame(40);
    const std::vector<std::pair<long long, std::string>> expected{{9, "turn"}, {21, "turn"}, {33, "turn"}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(red.transform.localEulerAngles.z, 0.f);
    EXPECT_FALSE(wiggle->IsActive());
}

TEST_F(SequenceTest, ANestedTweenLosingItsObjectDoesNotStopTheSequence) {
    auto& doomed = Make("Doomed");
    auto& stays = Make("Stays");
    TweenPtr seq = tweens().Sequence();
    seq->Append(tweens().MoveLocal(doomed, {100, 0, 0}, 0.5f)->OnComplete(Record("doomed")))
        ->Append(tweens().MoveLocal(stays, {100, 0, 0}, 0.5f))
        ->OnComplete(Record("sequence"));
    RunUntilFrame(5);
    engine().Destroy(&doomed);
    RunUntilFrame(30);
    EXPECT_EQ(stays.transform.localPosition.x, 100.f);
    // The object is gone at the end of frame 6. The rest of its step is skipped, without its
    // callback, and the second move takes the 15 frames from 7 to 21.
    const std::vector<std::pair<long long, std::string>> expected{{21, "sequence"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(SequenceTest, RewindRestoresTheFirstStartOfAValueTweenedTwice) {
    auto& panel = Make("Panel");
    panel.transform.localPosition = {0, -100, 0};
    TweenPtr seq = tweens().Sequence();
    seq->Append(tweens().MoveLocal(panel, {0, 0, 0}, 0.2f))
        ->Append(tweens().MoveLocal(panel, {0, 80, 0}, 0.2f));
    RunUntilFrame(9);
    // 3 frames into the second move, which itself started from {0, 0, 0}. Both steps have to be
    // undone so that the first one's start value is what remains.
    seq->Rewind();
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, -100, 0}));
    seq->Play();
    RunUntilFrame(30);
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, 80, 0}));
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, RefusesToNestStartedOrSharedTweensAndCycles) {
    auto& a = Make("A");
    TweenPtr running = tweens().MoveLocal(a, {1, 0, 0}, 1.f);
    // One frame makes this tween a started one, which can no longer be nested.
    engine().RunFrame();
    TweenPtr inner = tweens().Sequence();
    TweenPtr outer = tweens().Sequence();
    TweenPtr shared = tweens().ScaleLocal(a, 2.f, 1.f);
    inner->Append(running)->Append(shared)->Append(inner);
    outer->Append(shared)->Append(inner);
    inner->Append(outer);
    // Refused are the started tween, inner within itself, shared a second time, and outer within
    // inner, which it already contains. What remains is shared in inner and inner in outer, so
    // both last 1 s.
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "ignored"), 4);
    EXPECT_DOUBLE_EQ(inner->Duration(), 1.0);
    EXPECT_DOUBLE_EQ(outer->Duration(), 1.0);
    EXPECT_EQ(tweens().ActiveCount(), 2);  // running and outer
}

TEST_F(SequenceTest, CallbacksMayKillOrCompleteTheirOwnSequence) {
    auto& a = Make("A");
    TweenPtr killed = tweens().Sequence();
    // The lambda refers to the local handle, which is assigned by now and outlives the frames run
    // below. Killing here must stop the move that would follow in the same update.
    killed->AppendCallback([&] { killed->Kill(); })
        ->Append(tweens().MoveLocal(a, {9, 9, 9}, 0.1f))
        ->OnComplete(Record("killed"));
    TweenPtr completed = tweens().Sequence();
    // Completing from inside skips the 10 s interval, and the completion is reported just once
    // although the sequence is in the middle of its own update.
    completed->AppendCallback([&] { completed->Complete(); })
        ->AppendInterval(10)
        ->OnComplete(Record("completed"));
    RunUntilFrame(5);
    EXPECT_EQ(a.transform.localPosition, (Vec3{0, 0, 0}));
    const std::vector<std::pair<long long, std::string>> expected{{1, "completed"}};
    EXPECT_EQ(calls, expected);
}

}  // namespace
