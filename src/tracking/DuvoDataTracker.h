#pragma once
// The maker's own tracker: posts every event as a JSON document to the event report endpoint
// (see EventReport), and sends the base events (start, foreground, background) and, once,
// "DuvoDataTracker_Init" with the full device description.
//
// It stays silent until the remote configuration is in (GameConfigHelper): fan-out events
// and "DuvoDataTracker_Init" need openDataTracker, base events openDataTrackerBase. What
// comes before is dropped, not queued.
//
// Event document, keys in this order:
//   {"eventName":"EnterGame","userInfo":{"identifier":…,"idfa":…,"currentTimeMillis":"…"},"parameters":{}}

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "foundation/PersistentSingleton.h"
#include "tracking/DataTracker.h"

namespace tracking {

class DuvoDataTracker final
    : public engine::Cloneable<DuvoDataTracker, foundation::PersistentSingleton<DuvoDataTracker>>,
      public DataTracker {
public:
    static constexpr const char* TypeName() { return "DuvoDataTracker"; }

    bool IsRegister = false;   ///< the tracker object exists: nothing is sent before
    bool IsTrackInit = false;  ///< "DuvoDataTracker_Init" has been sent
    /// "identifier" (package), "idfa" (Android ID); each event adds "currentTimeMillis".
    nlohmann::ordered_json userInfo = nlohmann::ordered_json::object();
    /// The full device description of "DuvoDataTracker_Init".
    nlohmann::ordered_json allUserInfo = nlohmann::ordered_json::object();

    /// Fills userInfo and allUserInfo from the application record and the device.
    void FillUserInfo();

    void init(const std::string& /*parameters*/) override {}
    /// Sent when the remote configuration is in with openDataTracker.
    void trackEvent(std::string_view eventName, std::string_view label,
                    const std::optional<EventParameters>& parameters) override;
    void trackLevel(std::string_view /*type*/, std::string_view /*level*/) override {}

    /// A base event, with userInfo: sent when the remote configuration is in with
    /// openDataTrackerBase. Nothing when the tracker does not exist.
    static void trackBase(engine::Engine& engine, std::string_view eventName,
                          const std::optional<EventParameters>& parameters = std::nullopt);
    /// The common sender: stamps "currentTimeMillis" into userinfo and posts the document.
    void track(std::string_view eventName, const std::optional<EventParameters>& parameters,
               nlohmann::ordered_json& userinfo);

protected:
    void Awake() override;
    /// Sends "DuvoDataTracker_Init" on the first frame that allows it.
    void Update() override;
};

}  // namespace tracking
