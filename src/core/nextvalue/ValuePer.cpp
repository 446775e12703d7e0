/*
 * Reads one value and its weight from a JSON object.
 */
#include "core/nextvalue/ValuePer.h"

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace core {

void FromJson(const nlohmann::json& json, ValuePer& entry) {
    engine::ReadField(json, "Value", entry.Value);
    engine::ReadField(json, "Per", entry.Per);
}

}  // namespace core
