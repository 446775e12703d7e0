#pragma once
// Value and score arithmetic of merges, kept inside int: a merge result is computed in
// 64 bits and saturates (every result above the largest brick value behaves alike), and
// so does the running score.

#include <climits>
#include <cstdint>

namespace core {

/// number × 2^count, saturated at INT_MAX; values ≤ 0 (a spent brick) and counts ≤ 0 are unchanged.
[[nodiscard]] constexpr int MergedValue(int number, int count) {
    if (number <= 0 || count <= 0) {
        return number;
    }
    if (count >= 31) {
        return INT_MAX;
    }
    const std::int64_t value = static_cast<std::int64_t>(number) << count;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

/// score + add, saturated at INT_MAX (add ≥ 0).
[[nodiscard]] constexpr int AddScore(int score, int add) {
    const std::int64_t sum = static_cast<std::int64_t>(score) + add;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace core
