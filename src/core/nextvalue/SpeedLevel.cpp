/*
 * Turns the largest brick value into a fall speed and reports a level only when that speed lies
 * clearly above the current one.
 */
#include "core/nextvalue/SpeedLevel.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr float kRelativeTolerance = 1e-5f;

}  // namespace

float SpeedFactor(int num) {
    if (num >= 8192) {
        return 1.8f;
    }
    if (num >= 4096) {
        return 1.5f;
    }
    if (num >= 2048) {
        return 1.2f;
    }
    return 1.0f;
}

bool ApproximatelyEqual(float a, float b) {
    // The 1.0 floor makes the tolerance absolute for small numbers, so it does not shrink to
    // nothing near 0.
    return std::fabs(a - b) <= kRelativeTolerance * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

std::optional<SpeedLevelUp> NextSpeedLevel(int num, float downSpeed, float downSpeedDef) {
    const float factor = SpeedFactor(num);
    const float target = factor * downSpeedDef;
    if (target <= downSpeed || ApproximatelyEqual(target, downSpeed)) {
        return std::nullopt;
    }
    // With a base speed of 100, going from 100 to 150 skips the 120 step, and going from 120 to
    // 180 skips the 150 step.
    const bool skipped12 = factor == 1.5f && ApproximatelyEqual(downSpeed, downSpeedDef);
    const bool skipped15 = factor == 1.8f && (downSpeed <= 1.2f * downSpeedDef ||
                                              ApproximatelyEqual(downSpeed, 1.2f * downSpeedDef));
    return SpeedLevelUp{target, skipped12 || skipped15};
}

}  // namespace core
