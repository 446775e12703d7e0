/*
 * Checks single tweens and the manager that runs them: end values, easing, delays, loops, killing,
 * rewinding and what happens when the target or the engine goes away. Each test creates objects,
 * starts tweens on them and then runs fixed 1/30 s frames, so a tween of 1 s ends in frame 30.
 * Intermediate values are compared with a tolerance, end values mostly exactly. Completion
 * counters show that a callback runs as often as it should, including after extra frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MotionFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenPtr;
using engine::Vec3;

namespace {

class TweenTest : public MotionTest {};

TEST_F(TweenTest, OneSecondMoveEndsExactlyOnFrameThirtyAndCompletesOnce) {
    auto& brick = Make("Brick");
    brick.transform.localPosition = {0, -744, 0};
    const Vec3 cell{105, -267, 0};
    int completions = 0;
    tweens().MoveLocal(brick, cell, 1.f)->OnComplete([&] { ++completions; });

    for (int frame = 1; frame < 30; ++frame) {
        engine().RunFrame();
        ASSERT_NE(brick.transform.localPosition, cell) << "frame " << frame;
    }
    // The comparison is exact on purpose: rounding in thirty summed steps may neither leave the
    // brick just short of its cell nor push the end to frame 31.
    engine().RunFrame();
    EXPECT_EQ(brick.transform.localPosition, cell);
    EXPECT_EQ(completions, 1);
    engine().RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    auto& a = Make("A");
    auto& b = Make("B");
    tweens().MoveLocal(a, {100, 0, 0}, 1.f);
    tweens().MoveLocal(b, {100, 0, 0}, 1.f)->SetEase(Ease::Linear);
    RunUntilFrame(15);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75 of the way, where linear gives 0.5.
    EXPECT_NEAR(a.transform.localPosition.x, 75.f, 1e-3f);
    EXPECT_NEAR(b.transform.localPosition.x, 50.f, 1e-3f);
}

TEST_F(TweenTest, DelayWaitsFirstAndStartValuesAreReadWhenTheTweenStarts) {
    auto& coin = Make("Coin");
    int completions = 0;
    tweens().MoveLocal(coin, {200, 0, 0}, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
        ++completions;
    });
    RunUntilFrame(5);
    EXPECT_EQ(coin.transform.localPosition.x, 0.f);
    coin.transform.localPosition.x = 100;  // moved by something else during the delay
    RunUntilFrame(15);
    EXPECT_NEAR(coin.transform.localPosition.x, 100.f, 1e-3f);
    RunUntilFrame(21);
    // The move began in frame 15, so 6 of its 15 frames are done: 100 + 100 * 6 / 15 = 140. From 0
    // it would be 80.
    EXPECT_NEAR(coin.transform.localPosition.x, 140.f, 1e-2f);  // from 100, not from 0
    RunUntilFrame(29);
    EXPECT_EQ(completions, 0);
    // Delay and move together are exactly 30 frames; a frame lost between them would end the move
    // in frame 31.
    RunUntilFrame(30);  // the left-over time of the delay goes into the move
    EXPECT_EQ(coin.transform.localPosition.x, 200.f);
    EXPECT_EQ(completions, 1);
}

struct LoopCase {
    const char* name;
    // -1 repeats without end; other values are the total number of passes, the first included.
    int loops;
    LoopType type;
    // Frames must ascend, because the test can only run forwards from one entry to the next.
    std::vector<std::pair<int, float>> expected;  // frame, x
    int completedOnFrame;                         // 0: never
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PassesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    auto& dot = Make("Dot");
    int completedOn = 0;
    int completions = 0;
    tweens()
        .MoveLocal(dot, {10, 0, 0}, 1.f)
        ->SetEase(Ease::Linear)
        ->SetLoops(c.loops, c.type)
        ->OnComplete([&] {
            completedOn = static_cast<int>(Frame());
            ++completions;
        });
    for (const auto& [frame, x] : c.expected) {
        RunUntilFrame(frame);
        EXPECT_NEAR(dot.transform.localPosition.x, x, 1e-3f) << "frame " << frame;
    }
    // Later than every checked frame and every finite end, so a second completion would have had
    // time to happen.
    RunUntilFrame(400);
    EXPECT_EQ(completedOn, c.completedOnFrame);
    EXPECT_LE(completions, 1);
    // An endless tween is still being run, while a finished one has left the manager.
    EXPECT_EQ(tweens().ActiveCount(), c.completedOnFrame == 0 ? 1 : 0);
}

// A pass takes 30 frames from 0 to 10. Restart at frame 29 gives 10 * 29 / 30 = 9.667; frame 389
// is 12 passes and 29 frames, so the same. Yoyo at frame 40 is 10 frames into the way back: 10 -
// 3.333 = 6.667. An even number of yoyo passes ends at 0 (frames 60 and 300), an odd number at 10
// (frames 90 and 330).
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"restart", 2, LoopType::Restart, {{15, 5}, {29, 9.667f}, {45, 5}, {60, 10}}, 60},
        LoopCase{"yoyo", 2, LoopType::Yoyo, {{15, 5}, {30, 10}, {40, 6.667f}, {60, 0}}, 60},
        LoopCase{"yoyoThree", 3, LoopType::Yoyo, {{60, 0}, {75, 5}, {90, 10}}, 90},
        LoopCase{"restartForever", -1, LoopType::Restart, {{15, 5}, {315, 5}, {389, 9.667f}}, 0},
        LoopCase{"yoyoForever", -1, LoopType::Yoyo, {{45, 5}, {300, 0}, {330, 10}}, 0}),
    support::CaseName{});

TEST_F(TweenTest, EndlessRotationTurnsPastThreeHundredSixtyDegrees) {
    auto& spinner = Make("Spinner");
    // Angles are interpolated as plain numbers, 6 degrees a frame. Taking the shortest way would
    // not move at all, since -360 and 0 are the same orientation.
    TweenPtr spin = tweens().RotateLocal(spinner, {0, 0, -360}, 2.f)->SetEase(Ease::Linear)->SetLoops(-1);
    RunUntilFrame(15);
    EXPECT_NEAR(spinner.transform.localEulerAngles.z, -90.f, 1e-3f);
    RunUntilFrame(45);
    EXPECT_NEAR(spinner.transform.localEulerAngles.z, -270.f, 1e-3f);
    RunUntilFrame(59);
    EXPECT_NEAR(spinner.transform.localEulerAngles.z, -354.f, 1e-3f);
    RunUntilFrame(75);  // second turn
    // 15 frames into the second turn. It starts again from 0, so SetLoops without a type restarts;
    // a yoyo would be at -270 here.
    EXPECT_NEAR(spinner.transform.localEulerAngles.z, -90.f, 1e-3f);
    EXPECT_TRUE(spin->IsPlaying());

    spin->Kill();
    const float stopped = spinner.transform.localEulerAngles.z;
    engine().RunFrames(5);
    EXPECT_EQ(spinner.transform.localEulerAngles.z, stopped);
    EXPECT_FALSE(spin->IsActive());
}

TEST_F(TweenTest, CompletionsRunInCreationOrderAndNewTweensWaitForTheNextFrame) {
    auto& a = Make("A");
    std::vector<std::pair<long long, std::string>> calls;
    auto record = [&](std::string what) { calls.emplace_back(Frame(), std::move(what)); };
    tweens().ScaleLocal(a, 2.f, 0.5f)->OnComplete([&] {
        record("first");
        // Made while frame 15 is being updated. Even with zero length it does not run in that
        // update, so a completion that starts new tweens cannot keep one frame going on and on.
        tweens().Sequence()->AppendInterval(0)->AppendCallback([&] { record("made in a completion"); });
    });
    tweens().Fade(a.AddComponent<engine::Image>(), 0.f, 0.5f)->OnComplete([&] { record("second"); });
    // All three end in frame 15, so only the order of creation decides the order of their
    // callbacks.
    tweens().Sequence()->AppendInterval(0.5f)->AppendCallback([&] { record("third"); });
    RunUntilFrame(16);
    const std::vector<std::pair<long long, std::string>> expected{
        {15, "first"}, {15, "second"}, {15, "third"}, {16, "made in a completion"}};
    EXPECT_EQ(calls, expected);
}

struct KillCase {
    const char* name;
    bool complete;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillByTargetFindsTheObjectAndItsComponents) {
    auto& hint = Make("Hint");
    auto& image = hint.AddComponent<engine::Image>();
    auto& other = Make("Other");
    int completions = 0;
    tweens().ScaleLocal(hint, 0.f, 1.f)->OnComplete([&] { ++completions; });
    tweens().Fade(image, 0.f, 1.f)->OnComplete([&] { ++completions; });
    TweenPtr untouched = tweens().MoveLocal(other, {50, 0, 0}, 1.f);
    RunUntilFrame(10);
    const float scaleBefore = hint.transform.localScale.x;

    // The object stands for its own tweens and those of its components: the scale and the image's
    // fade make 2. The argument decides whether they jump to their end and report completion or
    // stop where they are.
    EXPECT_EQ(tweens().Kill(hint, GetParam().complete), 2);
    if (GetParam().complete) {
        EXPECT_EQ(hint.transform.localScale, (Vec3{0, 0, 0}));
        EXPECT_EQ(image.color.a, 0.f);
        EXPECT_EQ(completions, 2);
    } else {
        EXPECT_EQ(hint.transform.localScale.x, scaleBefore);
        EXPECT_EQ(completions, 0);
    }
    // Past frame 30, when the killed tweens would have ended by themselves, so a late or repeated
    // callback would be counted.
    RunUntilFrame(40);
    EXPECT_EQ(completions, GetParam().complete ? 2 : 0);
    EXPECT_TRUE(untouched->IsComplete());
    EXPECT_EQ(tweens().Kill(hint), 0);
}

INSTANTIATE_TEST_SUITE_P(Kill, TweenKillTest,
                         ::testing::Values(KillCase{"stop", false}, KillCase{"complete", true}),
                         support::CaseName{});

TEST_F(TweenTest, KillByComponentLeavesTheObjectsOtherTweens) {
    auto& label = Make("Label");
    auto& text = label.AddComponent<engine::Text>();
    tweens().Fade(text, 0.f, 1.f);
    TweenPtr move = tweens().MoveLocal(label, {0, 100, 0}, 1.f);
    // Only the fade counts, as the move belongs to the object and not to the text; killing by the
    // object would have found both.
    EXPECT_EQ(tweens().Kill(text), 1);
    EXPECT_TRUE(move->IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto& brick = Make("Brick");
    int completions = 0;
    TweenPtr sink = tweens().MoveLocal(brick, {0, -900, 0}, 1.f)->OnComplete([&] { ++completions; });
    // A sequence of intervals and callbacks animates no object, so SetTarget is what ties its life
    // to the brick.
    TweenPtr call =
        tweens().Sequence()->AppendInterval(0.5f)->AppendCallback([&] { ++completions; })->SetTarget(brick);
    TweenPtr paused = tweens().ScaleLocal(brick, 2.f, 1.f)->OnComplete([&] { ++completions; });
    // A paused tween does not advance, yet it must also be let go when its target dies, or it
    // would stay in the manager for good.
    paused->Pause();
    RunUntilFrame(5);
    engine().Destroy(&brick);
    RunUntilFrame(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sink->IsActive());
    // Inactive but not complete: the tween was dropped on the way, which is why no callback ran.
    EXPECT_FALSE(sink->IsComplete());
    EXPECT_FALSE(call->IsActive());
    EXPECT_FALSE(paused->IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
    paused->Play();
    sink->Complete();  // a handle kept past its object is harmless
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RewindPutsStartValuesBackAndPausesUntilPlay) {
    auto& panel = Make("Panel");
    panel.transform.localPosition = {0, -300, 0};
    int completions = 0;
    TweenPtr open = tweens().MoveLocal(panel, {0, 0, 0}, 1.f)->OnComplete([&] { ++completions; });
    RunUntilFrame(15);
    open->Rewind();
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, -300, 0}));
    EXPECT_FALSE(open->IsPlaying());
    // 25 more frames would have carried an unpaused tween most of the way back up.
    RunUntilFrame(40);
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, -300, 0}));

    open->Play();
    // Played again from the start, it needs its full 30 frames: 40 + 30 = 70.
    RunUntilFrame(70);
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(completions, 1);

    open->Rewind();  // also after completing: it can be played again
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, -300, 0}));
    open->Play();
    RunUntilFrame(100);
    EXPECT_EQ(panel.transform.localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    auto& bar = Make("Bar");
    TweenPtr grow = tweens().ScaleLocal(bar, 3.f, 1.f)->SetEase(Ease::Linear);
    RunUntilFrame(15);
    grow->Pause();
    RunUntilFrame(45);
    // Half of the way from 1 to 3 was done at the pause, and 30 paused frames have added nothing.
    EXPECT_NEAR(bar.transform.localScale.x, 2.f, 1e-3f);
    grow->Play();
    // The other half needs 15 frames after frame 45. Time spent in the pause must not be caught
    // up.
    RunUntilFrame(60);
    EXPECT_EQ(bar.transform.localScale.x, 3.f);
    EXPECT_TRUE(grow->IsComplete());
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnceAlsoForAnEndlessTween) {
    auto& a = Make("A");
    int completions = 0;
    TweenPtr pulse =
        tweens().ScaleLocal(a, 1.2f, 0.5f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    // A pass is 15 frames, so frame 20 is 5 frames into the second one.
    RunUntilFrame(20);  // in the backwards pass
    pulse->Complete();
    EXPECT_EQ(a.transform.localScale.x, 1.f);  // the end of the backwards pass
    EXPECT_EQ(completions, 1);
    // Neither a second Complete nor a completing Kill may report the end again.
    pulse->Complete();
    pulse->Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ColoursAndAlphasOfInterfacePieces) {
    auto& o = Make("Panel");
    auto& image = o.AddComponent<engine::Image>();
    auto& text = o.AddComponent<engine::Text>();
    auto& group = o.AddComponent<engine::CanvasGroup>();
    const engine::Color gold = engine::Color::Rgb255(255, 200, 40);
    tweens().ColorTo(image, gold, 0.4f);
    tweens().ColorTo(text, engine::Color::White().WithAlpha(0.5f), 0.4f);
    tweens().Fade(group, 0.f, 0.4f);
    auto& caption = Make("Caption").AddComponent<engine::Text>();
    // The caption keeps its default black; Fade changes the alpha and leaves the colour alone.
    tweens().Fade(caption, 0.25f, 0.4f);
    RunUntilFrame(6);
    // Frame 6 is half of the 12 frames, so the value has to be on its way and not set at once at
    // either end.
    EXPECT_GT(group.alpha, 0.f);
    EXPECT_LT(group.alpha, 1.f);
    RunUntilFrame(12);
    EXPECT_EQ(image.color, gold);
    EXPECT_EQ(text.color, engine::Color::White().WithAlpha(0.5f));
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(caption.color, engine::Color::Black().WithAlpha(0.25f));
}

TEST_F(TweenTest, WorldMoveAndGenericFloat) {
    auto& parent = Make("Parent");
    parent.transform.localPosition = {100, 0, 0};
    auto& child = engine().CreateObject("Child", &parent);
    // In world space this is {130, 40, 0}. Written to the child's local position by mistake, it
    // would put the child at x = 230.
    const Vec3 target = parent.WorldPosition() + Vec3{30, 40, 0};
    tweens().MoveWorld(child, target, 0.5f);
    float volume = 1;
    // The tween knows the value only through these two functions, and both refer to the local,
    // which has to live until the tween is over.
    tweens().Float([&] { return volume; }, [&](float v) { volume = v; }, 0.f, 0.5f);
    RunUntilFrame(15);
    EXPECT_NEAR(child.WorldPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(child.WorldPosition().y, target.y, 1e-3f);
    EXPECT_EQ(volume, 0.f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsAtRest) {
    auto& board = Make("Board");
    board.transform.localPosition = {0, 400, 0};
    tweens().ShakePosition(board, 0.5f, {20, 30, 0});
    bool moved = false;
    for (int frame = 1; frame < 15; ++frame) {
        engine().RunFrame();
        const Vec3 offset = board.transform.localPosition - Vec3{0, 400, 0};
        // Collected over all frames, because a shake may pass close to rest in a single one.
        moved = moved || offset.Length() > 1;
        EXPECT_LE(std::abs(offset.x), 20.f + 1e-3f);
        EXPECT_LE(std::abs(offset.y), 30.f + 1e-3f);
        // With no strength on z the axis must not move at all, so no tolerance is allowed.
        EXPECT_EQ(offset.z, 0.f);
    }
    EXPECT_TRUE(moved);
    // Frame 15 is the end of the 0.5 s, where the shake has to leave the board exactly at its
    // start, without a remaining offset.
    engine().RunFrame();
    EXPECT_EQ(board.transform.localPosition, (Vec3{0, 400, 0}));
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
    auto& a = Make("A");
    TweenPtr kept = tweens().MoveLocal(a, {1, 1, 1}, 1.f);
    // From here the handle alone keeps the tween. The calls below have to do nothing, because the
    // manager and the target are gone, and Complete does not count as a completion.
    EndEngine();
    kept->Play();
    kept->Rewind();
    kept->Complete();
    EXPECT_FALSE(kept->IsComplete());
}

}  // namespace
