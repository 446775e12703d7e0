/*
 * Builds the classic mode's tunings from the running configuration. Each float passes through a
 * range check that swaps an unusable value for its default, so one bad entry leaves the others
 * untouched; the single flag is copied as it is.
 */
#include "classic/ClassicSettings.h"

#include <cmath>

#include "config/GameConfig.h"

namespace classic {

namespace {

constexpr float kLongestTiming = 5;

// Both ends count as valid: 0 and 5 are kept, while 5.5, -0.1 or NaN gives the fallback.
float Timing(float value, float fallback) {
    return std::isfinite(value) && value >= 0 && value <= kLongestTiming ? value : fallback;
}

float NonNegative(float value, float fallback) {
    return std::isfinite(value) && value >= 0 ? value : fallback;
}

}  // namespace

ClassicSettings ClassicSettings::From(const config::GameConfig& config) {
    // Supplies the fallbacks, so the default numbers are written once, in the struct.
    const ClassicSettings d;
    ClassicSettings s;
    s.oneStepSpeed = Timing(config.oneStepSpeed, d.oneStepSpeed);
    s.twoStepSpeed = Timing(config.twoStepSpeed, d.twoStepSpeed);
    s.threeStepSpeed = Timing(config.threeStepSpeed, d.threeStepSpeed);
    s.itemAppearTime = Timing(config.itemAppearTime, d.itemAppearTime);
    s.mergeChangeSizeWaitDownTime = Timing(config.mergeChangeSizeWaitDownTime, d.mergeChangeSizeWaitDownTime);
    s.mergeChangeSizeDownTime = Timing(config.mergeChangeSizeDownTime, d.mergeChangeSizeDownTime);
    s.minCanShowRedNumber = NonNegative(config.minCanShowRedNumber, d.minCanShowRedNumber);
    s.openCashRed = config.openCashRed;
    s.swipe.minSwipeDist = NonNegative(config.minSwipeDist, d.swipe.minSwipeDist);
    s.swipe.minSwipSpeed = NonNegative(config.minSwipSpeed, d.swipe.minSwipSpeed);
    return s;
}

}  // namespace classic
