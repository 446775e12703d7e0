#pragma once
// A receiver of the game's analytics events, registered with DataTrackingManager, which
// hands it every event in registration order. Operations in slot order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tracking {

/// An event's parameters, in the order the caller gives them.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class DataTracker {
public:
    virtual ~DataTracker() = default;

    virtual void init(const std::string& parameters) = 0;
    /// One event; label is the player's stored user label; parameters may be absent.
    virtual void trackEvent(std::string_view eventName, std::string_view label,
                            const std::optional<EventParameters>& parameters) = 0;
    virtual void trackLevel(std::string_view type, std::string_view level) = 0;
};

}  // namespace tracking
