#pragma once
// The one call every analytics event of the game goes through. trackEvent hands the event,
// in this order, to every registered tracker (in registration order; a failing tracker is
// logged and the others still get it), to the usage analytics service, to the tracking
// service and to the attribution service (each once started with its key by Init). It never
// fails its caller.
//
// Start-up: the maker's tracker registers itself (tracking/StartupHooks.h); the
// configuration manager calls Init with the application record, which starts the services
// and sends "EnterGame" and "Base_StartGame". Foreground and background send the maker's
// base events. Main thread: a notice from another thread crosses through the main-thread
// dispatcher before it is tracked.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/PersistentSingleton.h"
#include "platform/analytics/AnalyticsServices.h"
#include "tracking/DataTracker.h"

namespace config {
struct AppConfig;
}

namespace tracking {

class DataTrackingManager final
    : public engine::Cloneable<DataTrackingManager, foundation::PersistentSingleton<DataTrackingManager>> {
public:
    static constexpr const char* TypeName() { return "DataTrackingManager"; }

    DataTrackingManager() = default;
    /// A copy (a cloned template) starts without services or trackers.
    DataTrackingManager(const DataTrackingManager& other) : Cloneable(other) {}

    /// Key of the tracking service; when empty at Init, the application record's trackingIOKey.
    std::string TrackingIOKey;

    /// Sends one event; `parameters` may be absent. Never fails.
    static void trackEvent(engine::Engine& engine, std::string_view eventName,
                           const std::optional<EventParameters>& parameters = std::nullopt);

    /// Called once by the configuration manager at start, before the configuration is
    /// loaded: the usage analytics key of the entry for langName ("cn" or "en", see
    /// config::AppConfig::lang), the channel and the attribution key of the record; then the
    /// further analytics service when its id is set. A second call is ignored.
    void Init(std::shared_ptr<const config::AppConfig> appConfig, std::string_view langName);
    void Init(std::string_view talkingDataKey, std::string_view channelID, std::string_view appFlyersKey);

    /// Adds a tracker; one per class: a second of the same class is refused with the error
    /// line "Tracker [<class>] has been registered!". A tracker that is also a scene object
    /// (a service component) is held weakly and skipped once it is destroyed.
    void RegisterTracker(std::shared_ptr<DataTracker> tracker);

    /// Forwards to every tracker's trackLevel; a failing tracker is logged and skipped.
    void trackLevel(std::string_view type, std::string_view level);

protected:
    void Awake() override;
    void OnDestroy() override;
    /// Foreground and background: the maker's base events.
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct Registered {
        std::type_index type;
        std::string name;
        std::shared_ptr<DataTracker> tracker;
        bool isObject = false;
        engine::Ref<engine::Object> object;  // when isObject: the tracker while it lives
    };

    /// Whether Init has run already (said in the log).
    [[nodiscard]] bool AlreadyStarted();
    void FanOut(std::string_view eventName, const std::optional<EventParameters>& parameters);
    /// The trackers still alive, in registration order, as they stand now.
    [[nodiscard]] std::vector<Registered> Trackers() const;

    std::shared_ptr<const config::AppConfig> appConfig_;
    std::string appFlyersKey_;  // empty until the attribution service is started
    std::vector<Registered> dataTrackers_;
    std::unique_ptr<platform_analytics::TalkingDataService> talkingData_;
    std::unique_ptr<platform_analytics::TrackingIOService> trackingIO_;
    std::unique_ptr<platform_analytics::AppFlyersService> appFlyers_;
    std::unique_ptr<platform_analytics::RangersAppLogService> rangersAppLog_;
    bool initialised_ = false;
};

}  // namespace tracking
