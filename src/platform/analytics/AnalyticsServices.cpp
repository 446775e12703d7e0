/*
 * Gates calls on one started flag and passes the accepted ones to the recorder; settings bypass
 * the flag, events and stops need it.
 */
#include "platform/analytics/AnalyticsServices.h"

namespace platform_analytics {

bool RecordingService::StartWith(std::string_view key, std::string_view call, const Parameters& parameters) {
    // An empty key records nothing and does not stop a service that is already running.
    if (key.empty()) {
        return false;
    }
    started_ = true;
    recorder_.Record(call, {}, {}, &parameters);
    return true;
}

void RecordingService::RecordSetting(std::string_view call, const Parameters* parameters) {
    recorder_.Record(call, {}, {}, parameters);
}

void RecordingService::RecordSwitch(std::string_view call, bool enabled) {
    const Parameters parameters{{"enabled", enabled ? "true" : "false"}};
    RecordSetting(call, &parameters);
}

void RecordingService::RecordEvent(std::string_view call, std::string_view eventName, std::string_view label,
                                   const Parameters* parameters) {
    if (started_) {
        recorder_.Record(call, eventName, label, parameters);
    }
}

void RecordingService::StopWith(std::string_view call) {
    if (started_) {
        // Cleared first, so a second stop records nothing and later events are dropped until
        // another start.
        started_ = false;
        recorder_.Record(call);
    }
}

}  // namespace platform_analytics
