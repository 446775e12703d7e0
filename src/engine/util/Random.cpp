#include "engine/util/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Rejection keeps every value equally likely: draws at or above the largest multiple of
    // span that fits in 64 bits are thrown away.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: exactly 0 and exactly 1 are both reachable.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding must not carry the result outside the two ends.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace engine
