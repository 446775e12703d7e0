#pragma once
// The weighted draw of the value the next shot carries.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/nextvalue/ValuePer.h"

namespace engine {
class Random;
}

namespace core {

/// Sum of the weights of the entries with Value <= maxValue (weights below 0 count as 0;
/// the sum saturates at the largest int).
[[nodiscard]] int DrawableWeight(const std::vector<ValuePer>& weights, int maxValue);
/// Walks the entries with Value <= maxValue in order and gives the one that r falls into
/// (r in 0 … DrawableWeight − 1); 0 when r falls past the end.
[[nodiscard]] int ValueForDraw(const std::vector<ValuePer>& weights, int maxValue, int r);
/// The next brick: 2 while the tutorial is not complete, else a draw of r in
/// 0 … DrawableWeight − 1 (r = 0 when the sum is 0) through ValueForDraw.
/// GamePlayManager::NextValue is NextValue(store.ValueList(), m_MaxValue, store.Course(), random).
[[nodiscard]] int NextValue(const std::vector<ValuePer>& weights, int maxValue, bool courseComplete,
                            engine::Random& random);

/// The weights of a document {"m_ValueList": [{"Value": 2, "Per": 30}, …]}; none, with the
/// reason in error, unless every entry has a whole-number Value that is a power of two from 2
/// to 8192 and a whole-number Per ≥ 0, and the weights add up to more than 0.
[[nodiscard]] std::optional<std::vector<ValuePer>> ReadWeights(const nlohmann::json& document,
                                                               std::string& error);
/// The weights the game uses when the packaged ones cannot be used.
[[nodiscard]] std::vector<ValuePer> BuiltInWeights();

}  // namespace core
