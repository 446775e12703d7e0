#pragma once
// The one call every analytics event of the game goes through. Until the trackers and the
// analytics services are set up, an event is written to the log and goes nowhere else.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/PersistentSingleton.h"

namespace tracking {

/// An event's parameters, in the order the caller gives them.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class DataTrackingManager final
    : public engine::Cloneable<DataTrackingManager, foundation::PersistentSingleton<DataTrackingManager>> {
public:
    static constexpr const char* TypeName() { return "DataTrackingManager"; }

    /// Sends one event; `parameters` may be absent. Never fails.
    static void trackEvent(engine::Engine& engine, std::string_view eventName,
                           const std::optional<EventParameters>& parameters = std::nullopt);
};

}  // namespace tracking
