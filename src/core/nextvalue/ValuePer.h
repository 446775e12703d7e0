#pragma once
// One entry of the next-value weights: a brick value and its weight.

#include <nlohmann/json_fwd.hpp>

namespace core {

struct ValuePer {
    int Value = 0;
    int Per = 0;
    friend bool operator==(const ValuePer&, const ValuePer&) = default;
};

void FromJson(const nlohmann::json& json, ValuePer& entry);

}  // namespace core
