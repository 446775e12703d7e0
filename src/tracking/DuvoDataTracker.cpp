/*
 * Builds a JSON document for each permitted event and hands it to EventReport. Fan-out events
 * arrive through trackEvent, base events through the static trackBase, and Update sends the
 * one-time device description; all three ask Allowed first and end in track. FillUserInfo has to
 * run before the first event for the device data to be in it, since track adds just the time to
 * the user data it is given.
 */
#include "tracking/DuvoDataTracker.h"

#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/DeviceUtils.h"
#include "foundation/GameUtils.h"
#include "tracking/report/EventReport.h"

namespace tracking {

namespace {

// Two independent remote switches: one may be open while the other is closed.
enum class Switch { DataTracker, DataTrackerBase };

/// Whether the remote configuration is in and lets the tracker send.
bool Allowed(engine::Engine& engine, Switch which) {
    const std::shared_ptr<const config::IGameConfig> remote = config::GameConfigHelper::Instance(engine);
    if (remote == nullptr) {
        return false;
    }
    return which == Switch::DataTracker ? remote->shouldOpenDataTracker()
                                        : remote->shouldOpenDataTrackerBase();
}

}  // namespace

void DuvoDataTracker::Awake() {
    PersistentSingleton::Awake();
    // A duplicate keeps IsRegister false, so track sends nothing from it.
    if (!isDuplicate()) {
        IsRegister = true;
    }
}

void DuvoDataTracker::FillUserInfo() {
    engine::Engine& e = engine();
    const auto app = config::AppConfig::Instance(e);
    const std::string idfa = foundation::DeviceUtils::getDeviceIdfa();
    allUserInfo = nlohmann::ordered_json::object();
    allUserInfo["device"] = "android";
    allUserInfo["deviceModel"] = foundation::DeviceUtils::deviceModel();
    allUserInfo["operatingSystem"] = foundation::DeviceUtils::operatingSystem();
    allUserInfo["version"] = app->version;
    allUserInfo["idfa"] = idfa;
    allUserInfo["internet"] = foundation::DeviceUtils::internetReachability();
    // This fixes the key's place in the order; track overwrites the value at sending time.
    allUserInfo["currentTimeMillis"] = std::to_string(foundation::GameUtils::CurrentTimeMillis(e));
    allUserInfo["identifier"] = app->applicationID;
    allUserInfo["udid"] = foundation::DeviceUtils::deviceUniqueIdentifier(e);
    userInfo = nlohmann::ordered_json::object();
    userInfo["identifier"] = app->applicationID;
    userInfo["idfa"] = idfa;
}

void DuvoDataTracker::trackEvent(std::string_view eventName, std::string_view /*label*/,
                                 const std::optional<EventParameters>& parameters) {
    if (Allowed(engine(), Switch::DataTracker)) {
        track(eventName, parameters, userInfo);
    }
}

void DuvoDataTracker::trackBase(engine::Engine& engine, std::string_view eventName,
                                const std::optional<EventParameters>& parameters) {
    // Registered only looks the tracker up, so a base event does not create one.
    DuvoDataTracker* tracker = Registered(engine);
    if (tracker != nullptr && Allowed(engine, Switch::DataTrackerBase)) {
        tracker->track(eventName, parameters, tracker->userInfo);
    }
}

void DuvoDataTracker::track(std::string_view eventName, const std::optional<EventParameters>& parameters,
                            nlohmann::ordered_json& userinfo) {
    if (!IsRegister) {
        return;
    }
    engine::Log& log = engine().log();
    const std::string name(eventName);
    log.Debug("####Duvo DataTracker: eventId:" + name);
    // userinfo is the member itself, not a copy: the first stamp appends the key to userInfo after
    // idfa, later ones overwrite it in place.
    userinfo["currentTimeMillis"] = std::to_string(foundation::GameUtils::CurrentTimeMillis(engine()));
    nlohmann::ordered_json document;
    document["eventName"] = name;
    document["userInfo"] = userinfo;
    // Set up front so that an event without parameters carries {} instead of lacking the key.
    document["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters.value_or(EventParameters{})) {
        // A repeated key keeps its first position and takes the last value.
        document["parameters"][key] = value;
    }
    // Texts from outside may not be valid UTF-8: such bytes are replaced, never a failure.
    const std::string json = document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    EventReport::GetInstance(engine()).SendEvent(json);
    log.Debug("Duvo DataTracker: eventId:" + name + ", params:" + json);
}

void DuvoDataTracker::Update() {
    if (!IsTrackInit && Allowed(engine(), Switch::DataTracker)) {
        // Set before sending, so the description is tried once even if track throws.
        IsTrackInit = true;
        track("DuvoDataTracker_Init", std::nullopt, allUserInfo);
    }
}

}  // namespace tracking
