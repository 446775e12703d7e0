/*
 * Feeds raw pointer, key and text events to a bare Input and checks the state it reports. Events
 * are queued as they come and take effect in BeginFrame, so each test queues some, begins a frame
 * and then reads. One-frame facts such as pressed, released and typed text are gone at the next
 * BeginFrame, while held keys and touches stay until released.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, TouchPhasesFollowThePointerAcrossFrames) {
    Input input;
    input.PointerDown({100, 200});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.primaryPressed());
    EXPECT_TRUE(input.primaryHeld());

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.primaryPressed());

    input.PointerMove({150, 210});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The move is measured from the last known position: {150, 210} minus {100, 200}.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{50, 10}));

    input.PointerUp({160, 210});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.primaryReleased());
    EXPECT_EQ(input.pointerPosition(), (Vec2{160, 210}));

    // An ended touch is reported for one frame and then dropped.
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, WithoutMultiTouchASecondFingerIsIgnored) {
    Input input;
    input.PointerDown({10, 10}, 0);
    input.PointerDown({20, 20}, 1);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    // The ignored finger's release has to be ignored too, or it would end the first finger's
    // press.
    input.PointerUp({20, 20}, 1);
    input.BeginFrame();
    EXPECT_FALSE(input.primaryReleased());
}

TEST(InputTest, PositionsAreClampedAndConverted) {
    Input input;
    input.SetScreenSize({1000, 2000});
    EXPECT_EQ(input.ClampToScreen({-5, 5000}), (Vec2{0, 2000}));
    // NaN compares false with both bounds, so it needs its own handling; here x becomes 0 and y
    // stays 10.
    EXPECT_EQ(input.ClampToScreen({std::nanf(""), 10}), (Vec2{0, 10}));
    // Each axis is divided by its own screen size: 500 / 1000 and 1600 / 2000.
    EXPECT_EQ(input.ScreenToViewport({500, 1600}), (Vec2{0.5f, 0.8f}));
    EXPECT_EQ(input.ViewportToScreen({0.25f, 1}), (Vec2{250, 2000}));
}

TEST(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Input input;
    input.KeyDown(Key::Left);
    input.TypeText("ab");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_EQ(input.typedText(), "ab");
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_EQ(input.typedText(), "");
    input.KeyUp(Key::Left);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Left));
}

// A double tap quicker than a frame: the second press is the next frame's, and each tap is whole.
TEST(InputTest, APressRightAfterAReleaseWaitsForTheNextFrame) {
    Input input;
    input.PointerDown({10, 10});
    input.BeginFrame();
    input.PointerUp({10, 10});
    input.PointerDown({12, 12});
    input.KeyDown(Key::Escape);  // after it in the queue: it waits too
    input.PointerUp({12, 12});
    // This frame takes the queue only up to the first release; the second press and everything
    // behind it stay queued.
    input.BeginFrame();
    EXPECT_TRUE(input.primaryReleased());
    EXPECT_FALSE(input.primaryPressed());
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    input.BeginFrame();
    EXPECT_TRUE(input.primaryPressed());
    EXPECT_TRUE(input.primaryReleased()) << "the second tap, down and up in one frame";
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.pointerPosition(), (Vec2{12, 12}));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}
