#pragma once
// The classic mode's tunings, taken from the running configuration. Values from outside
// are made safe here: a timing that is not a number or lies outside 0–5 s, or a swipe
// limit that is not a finite non-negative number, falls back to its default.

#include "classic/Swipe.h"

namespace config {
class GameConfig;
}

namespace classic {

struct ClassicSettings {
    float oneStepSpeed = 0.174f;
    float twoStepSpeed = 0.174f;
    float threeStepSpeed = 0.174f;
    float itemAppearTime = 0.3f;
    float mergeChangeSizeWaitDownTime = 0.03f;
    float mergeChangeSizeDownTime = 0.1f;
    float minCanShowRedNumber = 16;
    bool openCashRed = true;
    SwipeLimits swipe;

    [[nodiscard]] static ClassicSettings From(const config::GameConfig& config);
};

}  // namespace classic
