#pragma once
// A tracker that keeps every analytics event the game sends, for tests that check which events
// a journey sends: register it with the engine's DataTrackingManager.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tracking/DataTracker.h"

namespace support {

class EventRecorder final : public tracking::DataTracker {
public:
    struct Event {
        std::string name;
        std::optional<tracking::EventParameters> parameters;
    };

    void init(const std::string&) override {}
    void trackEvent(std::string_view eventName, std::string_view,
                    const std::optional<tracking::EventParameters>& parameters) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(eventName), parameters});
    }
    void trackLevel(std::string_view, std::string_view) override {}

    /// The events of that name so far, each as its parameters "k=v k=v" (empty when none).
    [[nodiscard]] std::vector<std::string> Parameters(const std::string& name) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const Event& event : events_) {
            if (event.name != name) {
                continue;
            }
            std::string text;
            for (const auto& [key, value] : event.parameters.value_or(tracking::EventParameters{})) {
                text += (text.empty() ? "" : " ") + key + "=" + value;
            }
            out.push_back(text);
        }
        return out;
    }

    /// The names of every event so far, in order.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const Event& event : events_) {
            names.push_back(event.name);
        }
        return names;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace support
