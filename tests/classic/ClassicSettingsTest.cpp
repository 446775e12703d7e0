// Tunings from the configuration: usable values are taken, unusable ones fall back.

#include "classic/ClassicSettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "config/GameConfig.h"

namespace classic {
namespace {

// The three timings differ from one another, so a value copied into the wrong field would be
// noticed. The swipe distance has to arrive in the nested swipe limits.
TEST(ClassicSettings, TakesTheConfiguredTimings) {
    config::GameConfig config;
    config.oneStepSpeed = 0.1f;
    config.twoStepSpeed = 0.2f;
    config.threeStepSpeed = 0.3f;
    config.minSwipeDist = 35;
    config.openCashRed = false;
    const ClassicSettings s = ClassicSettings::From(config);
    EXPECT_FLOAT_EQ(s.oneStepSpeed, 0.1f);
    EXPECT_FLOAT_EQ(s.twoStepSpeed, 0.2f);
    EXPECT_FLOAT_EQ(s.threeStepSpeed, 0.3f);
    EXPECT_FLOAT_EQ(s.swipe.minSwipeDist, 35);
    EXPECT_FALSE(s.openCashRed);
}

// Negative, infinite and not-a-number timings are refused, and so is 60, which is finite but too
// long. The expected values come from a default ClassicSettings, so the test stays valid when the
// defaults are tuned.
TEST(ClassicSettings, UnusableValuesFallBackToTheDefaults) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const ClassicSettings defaults;
    for (float timing : {-0.1f, 60.0f, kNaN, kInfinity}) {
        config::GameConfig config;
        config.threeStepSpeed = timing;
        config.itemAppearTime = timing;
        const ClassicSettings s = ClassicSettings::From(config);
        EXPECT_FLOAT_EQ(s.threeStepSpeed, defaults.threeStepSpeed) << timing;
        EXPECT_FLOAT_EQ(s.itemAppearTime, defaults.itemAppearTime) << timing;
    }
    for (float limit : {-1.0f, kNaN, kInfinity}) {
        // A new configuration in each round leaves the tested limit as the one unusable value.
        config::GameConfig config;
        config.minSwipSpeed = limit;
        EXPECT_FLOAT_EQ(ClassicSettings::From(config).swipe.minSwipSpeed, defaults.swipe.minSwipSpeed)
            << limit;
    }
}

}  // namespace
}  // namespace classic
