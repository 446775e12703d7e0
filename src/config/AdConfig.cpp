/*
 * Reads an ad record from JSON and writes it back.
 */
#include "config/AdConfig.h"

#include "config/ConfigFields.h"

namespace config {

void FromJson(const nlohmann::json& object, AdConfig& record) {
    ReadFields(object, record);
}

nlohmann::ordered_json AdConfig::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so keys appear in the order they are visited.
    VisitFields(*this, [&out](const char* key, const auto& field) { out[key] = field; });
    return out;
}

}  // namespace config
