#pragma once
// The document of an update check: whether a newer version exists and how to prompt for it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace config {

struct IosUpdateConfig {
    bool updateOn = false;
    std::string newVersion = "0.0";
    std::string updateTitle = "更新版本";
    std::string updateDesc = "发现新版本，是否更新?";
    bool forceUpdate = false;
    std::string updateURL;
};

inline void FromJson(const nlohmann::json& object, IosUpdateConfig& record) {
    engine::ReadField(object, "updateOn", record.updateOn);
    engine::ReadField(object, "newVersion", record.newVersion);
    engine::ReadField(object, "updateTitle", record.updateTitle);
    engine::ReadField(object, "updateDesc", record.updateDesc);
    engine::ReadField(object, "forceUpdate", record.forceUpdate);
    engine::ReadField(object, "updateURL", record.updateURL);
}

}  // namespace config
