#include "config/DefaultGameConfig.h"

#include "config/ConfigFields.h"

namespace config {

void FromJson(const nlohmann::json& object, DefaultGameConfig& record) {
    ReadFields(object, record);
}

}  // namespace config
