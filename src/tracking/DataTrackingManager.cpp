#include "tracking/DataTrackingManager.h"

#include "engine/log/Log.h"

namespace tracking {

void DataTrackingManager::trackEvent(engine::Engine& engine, std::string_view eventName,
                                     const std::optional<EventParameters>& parameters) {
    std::string line = "trackEvent: " + std::string(eventName);
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            line += " " + key + "=" + value;
        }
    }
    engine.log().Info(line);
}

}  // namespace tracking
