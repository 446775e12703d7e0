#pragma once
// Base record of every game configuration entry: the user bucket and the settings read
// through IGameConfig.

#include <string>

#include <nlohmann/json.hpp>
#include "config/IGameConfig.h"

namespace config {

class DefaultGameConfig : public IGameConfig {
public:
    std::string userLabel = "UserA";
    int labelRatio = 100;
    int adLoadInterval = 4;
    bool preloadAdBeforeShow = false;
    bool preloadAdAfterClose = false;
    bool preloadBeforeCheck = false;
    bool openErrorReport = false;
    bool openDataTracker = false;
    bool openDataTrackerBase = false;

    [[nodiscard]] std::string getUserLabel() const override { return userLabel; }
    [[nodiscard]] int getLabelRatio() const override { return labelRatio; }
    [[nodiscard]] int getAdLoadInterval() const override { return adLoadInterval; }
    [[nodiscard]] bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
    [[nodiscard]] bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
    [[nodiscard]] bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
    [[nodiscard]] bool shouldOpenErrorReport() const override { return openErrorReport; }
    [[nodiscard]] bool shouldOpenDataTracker() const override { return openDataTracker; }
    [[nodiscard]] bool shouldOpenDataTrackerBase() const override { return openDataTrackerBase; }
};

/// Applies the keys present in a JSON object; the others keep their defaults.
void FromJson(const nlohmann::json& object, DefaultGameConfig& record);

}  // namespace config
