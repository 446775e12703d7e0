/*
 * Fills a configuration entry from JSON with one ReadField call per setting, each key spelled
 * exactly like its field. A new setting needs a line here besides its field and getter, or its
 * JSON value is never read.
 */
#include "config/DefaultGameConfig.h"

#include "engine/util/Json.h"

namespace config {

void FromJson(const nlohmann::json& object, DefaultGameConfig& record) {
    engine::ReadField(object, "userLabel", record.userLabel);
    engine::ReadField(object, "labelRatio", record.labelRatio);
    engine::ReadField(object, "adLoadInterval", record.adLoadInterval);
    engine::ReadField(object, "preloadAdBeforeShow", record.preloadAdBeforeShow);
    engine::ReadField(object, "preloadAdAfterClose", record.preloadAdAfterClose);
    engine::ReadField(object, "preloadBeforeCheck", record.preloadBeforeCheck);
    engine::ReadField(object, "openErrorReport", record.openErrorReport);
    engine::ReadField(object, "openDataTracker", record.openDataTracker);
    engine::ReadField(object, "openDataTrackerBase", record.openDataTrackerBase);
}

}  // namespace config
