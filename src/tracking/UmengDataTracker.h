#pragma once
// The tracker of the usage analytics service keyed by the application record's umengKey.
// The configuration manager registers one at start when that key is set.

#include <string_view>

#include "platform/analytics/AnalyticsServices.h"
#include "tracking/DataTracker.h"

namespace engine {
class Engine;
}

namespace tracking {

class UmengDataTracker final : public DataTracker {
public:
    /// Starts the service with the key and the channel "default".
    UmengDataTracker(engine::Engine& engine, std::string_view umengKey);

    void init(const std::string& /*parameters*/) override {}
    /// The event with its parameters (none: an empty map); the label is not used.
    void trackEvent(std::string_view eventName, std::string_view label,
                    const std::optional<EventParameters>& parameters) override;
    /// "BattleStart", "BattleFinish" and "BattleFail" become the service's level start, finish
    /// and fail; other types are ignored.
    void trackLevel(std::string_view type, std::string_view level) override;

private:
    platform_analytics::UmengService service_;
};

}  // namespace tracking
