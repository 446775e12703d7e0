// The pace of the coin count-up.

#include <gtest/gtest.h>

#include "ui/coins/CoinCounter.h"

namespace {

// Runs a coin count-up against a displayed value that climbs by one per step until it meets the
// balance. The counter calls the step once inside Start and then from Tick as time falls due, and
// it stops running when the step returns false.
struct Count {
    int shown = 100;
    int balance = 125;
    bool Step() {
        if (shown >= balance) {
            return false;
        }
        ++shown;
        return true;
    }
};

TEST(CoinCounter, TwentyFiveCoinsTakeOneSecondAtAnyFrameRate) {
    for (const float frame : {1.f / 30.f, 1.f / 60.f, 0.25f}) {
        Count count;
        ui::CoinCounter counter;
        counter.Start(25, [&] { return count.Step(); });
        EXPECT_EQ(count.shown, 101) << "the first step is at once";
        float elapsed = 0;
        // At 25 coins a second a step falls due each 0.04 s, so 0.5 s adds about 12 to the first
        // step: 101 + 12 = 113. The small margins absorb the rounding of summed frames.
        while (elapsed + frame <= 0.5f + 1e-4f) {
            counter.Tick(frame);
            elapsed += frame;
        }
        EXPECT_NEAR(count.shown, 101 + static_cast<int>(elapsed / 0.04f + 1e-3f), 1) << frame;
        // Even at 1/60 s, 200 frames make 3.3 s, well past the one second needed.
        for (int i = 0; i < 200; ++i) {
            counter.Tick(frame);
        }
        EXPECT_EQ(count.shown, 125);
        EXPECT_FALSE(counter.running());
    }
}

TEST(CoinCounter, APaceOfZeroOrLessShowsTheBalanceAtOnce) {
    for (const int pace : {0, -3}) {
        Count count;
        ui::CoinCounter counter;
        counter.Start(pace, [&] { return count.Step(); });
        EXPECT_EQ(count.shown, 125);
        EXPECT_FALSE(counter.running());
    }
}

TEST(CoinCounter, ARestartKeepsTheValueOnDisplayAndTakesTheNewPace) {
    Count count;
    ui::CoinCounter counter;
    counter.Start(25, [&] { return count.Step(); });
    counter.Tick(0.2f);
    const int reached = count.shown;
    count.balance = 225;
    counter.Start(100, [&] { return count.Step(); });
    EXPECT_EQ(count.shown, reached + 1);
    // 0.1 s at the new pace gives 10 steps on top of the immediate one, hence reached + 11.
    counter.Tick(0.1f);
    EXPECT_NEAR(count.shown, reached + 11, 1);
}

}  // namespace
