/*
 * Picks a brick value at random in proportion to weights, and checks weight lists that come from
 * JSON. NextValue sums the weights allowed by maxValue, draws r below that sum and lets
 * ValueForDraw walk the same entries until r falls into one. The sum and the walk must skip and
 * clamp entries alike, or r would no longer match the entries. ReadWeights accepts a list as a
 * whole or not at all.
 */
#include "core/nextvalue/NextValue.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/util/Random.h"

namespace core {

namespace {

constexpr int kTutorialValue = 2;
constexpr int kLargestWeightedValue = 8192;

bool IsPowerOfTwo(long long value) {
    // Subtracting 1 flips the lowest set bit and those below it, so a single-bit number leaves
    // nothing: 8 & 7 is 0, but 6 & 5 is 4.
    return value >= 2 && (value & (value - 1)) == 0;
}

int Weight(const ValuePer& entry) {
    return std::max(0, entry.Per);
}

}  // namespace

int DrawableWeight(const std::vector<ValuePer>& weights, int maxValue) {
    std::int64_t sum = 0;
    for (const ValuePer& entry : weights) {
        if (entry.Value <= maxValue) {
            // The addition is done in 64 bits, so it cannot overflow before it is capped at the
            // int range.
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
        // With the built-in weights and maxValue 8 the sum is 75. For r = 60, the 30 of value 2
        // leaves 30, the 25 of value 4 leaves 5, and 5 is below 20, so the result is 8.
        if (r < Weight(entry)) {
            return entry.Value;
        }
        r -= Weight(entry);
    }
    return 0;
}

int NextValue(const std::vector<ValuePer>& weights, int maxValue, bool courseComplete,
              engine::Random& random) {
    // The tutorial answer comes before the draw, so it takes no number from the random source.
    if (!courseComplete) {
        return kTutorialValue;
    }
    const int sum = DrawableWeight(weights, maxValue);
    // With a sum of 0 no range exists to draw from; r = 0 then falls into no entry and the result
    // is 0.
    const int r = sum > 0 ? random.Range(0, sum) : 0;
    return ValueForDraw(weights, maxValue, r);
}

std::optional<std::vector<ValuePer>> ReadWeights(const nlohmann::json& document, std::string& error) {
    const auto list = document.is_object() ? document.find("m_ValueList") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        error = "there is no list \"m_ValueList\"";
        return std::nullopt;
    }
    std::vector<ValuePer> weights;
    long long total = 0;
    for (const nlohmann::json& entry : *list) {
        // Accepted entries are already in weights, so its size plus 1 is the position of this
        // entry counted from 1.
        const std::string at = "entry " + std::to_string(weights.size() + 1);
        const auto value = entry.is_object() ? entry.find("Value") : entry.end();
        const auto per = entry.is_object() ? entry.find("Per") : entry.end();
        if (!entry.is_object() || value == entry.end() || per == entry.end() || !value->is_number_integer() ||
            !per->is_number_integer()) {
            error = at + " is not {\"Value\": whole number, \"Per\": whole number}";
            return std::nullopt;
        }
        const long long v = value->get<long long>();
        const long long p = per->get<long long>();
        // The limits are checked on the wide integers, so the casts to int below lose nothing.
        if (!IsPowerOfTwo(v) || v > kLargestWeightedValue) {
            error = at + " has the value " + std::to_string(v) + ", not a power of two from 2 to 8192";
            return std::nullopt;
        }
        if (p < 0 || p > std::numeric_limits<int>::max()) {
            error = at + " has the weight " + std::to_string(p) + ", below 0 or too large";
            return std::nullopt;
        }
        // Single weights fit an int but their total may not, hence the wider type.
        total += p;
        weights.push_back({static_cast<int>(v), static_cast<int>(p)});
    }
    if (total <= 0) {
        error = "the weights add up to 0";
        return std::nullopt;
    }
    return weights;
}

std::vector<ValuePer> BuiltInWeights() {
    // These weights add up to 100, so each reads as a percentage while maxValue is at least 64.
    return {{2, 30}, {4, 25}, {8, 20}, {16, 12}, {32, 8}, {64, 5}};
}

}  // namespace core
