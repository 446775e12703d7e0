// Tunings from the configuration: usable values are taken, unusable ones fall back.

#include "classic/ClassicSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/GameConfig.h"

namespace classic {
namespace {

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

TEST(ClassicSettings, UnusableValuesFallBackToTheDefaults) {
    const float bad[] = {-0.1f, 60.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    const ClassicSettings defaults;
    for (float value : bad) {
        config::GameConfig config;
        config.threeStepSpeed = value;
        config.itemAppearTime = value;
        config.minSwipSpeed = value < 0 || !std::isfinite(value) ? value : -value;
        const ClassicSettings s = ClassicSettings::From(config);
        EXPECT_FLOAT_EQ(s.threeStepSpeed, defaults.threeStepSpeed) << value;
        EXPECT_FLOAT_EQ(s.itemAppearTime, defaults.itemAppearTime) << value;
        EXPECT_FLOAT_EQ(s.swipe.minSwipSpeed, defaults.swipe.minSwipSpeed) << value;
    }
}

}  // namespace
}  // namespace classic
