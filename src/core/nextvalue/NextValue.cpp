#include "core/nextvalue/NextValue.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/util/Random.h"

namespace core {

namespace {

constexpr int kTutorialValue = 2;

int Weight(const ValuePer& entry) {
    return std::max(0, entry.Per);
}

}  // namespace

int DrawableWeight(const std::vector<ValuePer>& weights, int maxValue) {
    std::int64_t sum = 0;
    for (const ValuePer& entry : weights) {
        if (entry.Value <= maxValue) {
            sum = std::min<std::int64_t>(sum + Weight(entry), std::numeric_limits<int>::max());
        }
    }
    return static_cast<int>(sum);
}

int ValueForDraw(const std::vector<ValuePer>& weights, int maxValue, int r) {
    for (const ValuePer& entry : weights) {
        if (entry.Value > maxValue) {
            continue;
        }
        if (r < Weight(entry)) {
            return entry.Value;
        }
        r -= Weight(entry);
    }
    return 0;
}

int NextValue(const std::vector<ValuePer>& weights, int maxValue, bool courseComplete,
              engine::Random& random) {
    if (!courseComplete) {
        return kTutorialValue;
    }
    const int sum = DrawableWeight(weights, maxValue);
    const int r = sum > 0 ? random.Range(0, sum) : 0;
    return ValueForDraw(weights, maxValue, r);
}

}  // namespace core
