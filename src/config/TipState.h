#pragma once
// The player's state a tip condition is evaluated against: the values the configuration
// manager reads from the preferences after loading (the defaults are those of a first start),
// handed to the evaluator under their names and in their order.

#include <cstdint>

#include "config/EvalUtils.h"

namespace config {

struct TipState {
    std::int32_t currentLevel = 1;
    std::int32_t tipUid = 0;
    std::int32_t interstitialShowCount = 0;
    std::int32_t rewardShowCount = 0;
    bool tipShowed = false;

    /// currentLevel, tipUid, interstitialShowCount, rewardShowCount, tipShowed.
    [[nodiscard]] EvalUtils::Values Values() const {
        return {{"currentLevel", currentLevel},
                {"tipUid", tipUid},
                {"interstitialShowCount", interstitialShowCount},
                {"rewardShowCount", rewardShowCount},
                {"tipShowed", tipShowed}};
    }
};

}  // namespace config
