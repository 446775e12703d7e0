#pragma once
// A configuration document checked the way the game will read it, before it is served. The
// game's readers never refuse a value: one that does not fit its field silently leaves the
// default in place, and a bad tip condition only costs the rest of the start-up. So a document
// is checked for:
//   - an object whose "configs" holds at least one entry, every entry an object;
//   - every key a record knows holding a value that fits its field, in nested records too, and
//     no key that differs from a known one only by case (the game would ignore it);
//   - bucket labels that are set and distinct, ratios within 0 to 100 that add up to 100;
//   - showGame with at least its two entries, each 0 or 1, and showGameBtnText with its two;
//   - an advertising network name in every adConfigs record;
//   - with red packets on, at least one server group, every group with http(s) addresses;
//   - a tip condition that the game's evaluator accepts with the given player state, for every
//     draw of RAND (its own message when it does not).

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/TipState.h"

namespace config {

struct ConfigFault {
    std::string path;     ///< where, as "configs[1].labelRatio"; empty for the whole document
    std::string message;  ///< what is wrong, for the operator
};

/// Every fault of the document, in document order; empty when the game reads it as written.
[[nodiscard]] std::vector<ConfigFault> CheckConfigDocument(const nlohmann::json& document,
                                                           const TipState& sample = {});

/// The draws of RAND (0 to 99) for which the condition holds in that state. Throws
/// ExpressionError with the evaluator's message for a condition the game cannot evaluate.
[[nodiscard]] std::bitset<100> TipConditionDraws(std::string_view condition, const TipState& state);

}  // namespace config
