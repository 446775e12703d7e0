/*
 * Fans each analytics event out to the registered trackers and then to the services that Awake
 * builds and Init starts. Awake must come first, because Init and FanOut use the service pointers
 * unchecked. The static trackEvent finds the manager and passes the event to FanOut, where
 * failures end in the log. initialised_ lets one Init through, and the stored keys tell FanOut
 * which optional services take events. Base events skip this path and go straight to
 * DuvoDataTracker.
 */
#include "tracking/DataTrackingManager.h"

#include <exception>
#include <type_traits>

#include "config/AppConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/GameUtils.h"
#include "foundation/TypeName.h"
#include "tracking/AnalyticsRecords.h"
#include "tracking/DuvoDataTracker.h"

namespace tracking {

// FanOut passes one EventParameters object to trackers and services alike; if the two types
// drifted apart, this stops the build.
static_assert(std::is_same_v<EventParameters, platform_analytics::Parameters>,
              "events reach the services with their parameters as they are");

namespace {
/// What an exception says, for the error line.
std::string What(const std::exception_ptr& error) {
    // An exception_ptr is read by rethrowing it; the last handler covers thrown types outside
    // std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}
}  // namespace

void DataTrackingManager::Awake() {
    PersistentSingleton::Awake();
    if (isDuplicate()) {
        return;
    }
    const platform_analytics::RecorderOptions records = AnalyticsRecordOptions(engine());
    talkingData_ = std::make_unique<platform_analytics::TalkingDataService>(records);
    trackingIO_ = std::make_unique<platform_analytics::TrackingIOService>(records);
    appFlyers_ = std::make_unique<platform_analytics::AppFlyersService>(records);
    rangersAppLog_ = std::make_unique<platform_analytics::RangersAppLogService>(records);
}

void DataTrackingManager::OnDestroy() {
    PersistentSingleton::OnDestroy();
    // Null in a duplicate, since its Awake returned before the services were made.
    if (talkingData_) {
        talkingData_->StopRecording();
        engine().log().Debug("onDestroy");
    }
}

void DataTrackingManager::OnApplicationFocus(bool hasFocus) {
    DuvoDataTracker::trackBase(engine(), hasFocus ? "Base_Reception" : "Base_Backstage");
}

// --- start -----------------------------------------------------------------------------------

void DataTrackingManager::Init(std::shared_ptr<const config::AppConfig> appConfig,
                               std::string_view langName) {
    if (appConfig == nullptr) {
        engine().log().Warning(
            "DataTrackingManager.Init: no application record; the analytics are not started");
        return;
    }
    // Checked before appConfig_ is replaced, so a second call cannot swap the record of the
    // running services. The inner Init checks again because it can also be called directly.
    if (AlreadyStarted()) {
        return;
    }
    appConfig_ = std::move(appConfig);
    const config::LocalizedConfig entry = appConfig_->GetLocalizedConfig(langName);
    Init(entry.talkingDataKey, appConfig_->channelID, appConfig_->appFlyersKey);
    // This service is started here and not in the three-key Init, so calling that one directly
    // leaves it unstarted.
    if (!appConfig_->RangersAppLogId.empty()) {
        rangersAppLog_->Start(appConfig_->RangersAppLogId, "default");
        rangersAppLog_->SetLogEnabled(true);
        rangersAppLog_->SetPlayTrackingEnabled(true);
    }
}

void DataTrackingManager::Init(std::string_view talkingDataKey, std::string_view channelID,
                               std::string_view appFlyersKey) {
    if (AlreadyStarted()) {
        return;
    }
    // Set before any service starts, so a tracker that calls Init while it receives the events
    // below is refused.
    initialised_ = true;
    engine::Log& log = engine().log();
    // The record of this run when Init was not given one. No key goes to the log.
    const std::shared_ptr<const config::AppConfig> app =
        appConfig_ ? appConfig_ : config::AppConfig::Instance(engine());

    talkingData_->SetLogEnabled(true);
    if (!talkingData_->StartWithAppKey(talkingDataKey, channelID)) {
        log.Info("DataTrackingManager: the usage analytics service is not started: it has no key");
    }
    talkingData_->SetExceptionReportEnabled(true);

    // A key set on the component before Init wins over the record's.
    if (TrackingIOKey.empty()) {
        TrackingIOKey = app->trackingIOKey;
    }
    if (!TrackingIOKey.empty()) {
        trackingIO_->Start(TrackingIOKey, channelID);
    }

    // Sent before the attribution service starts: appFlyersKey_ is still empty, so FanOut passes
    // that service over for "EnterGame", while those started above can receive it.
    trackEvent(engine(), "EnterGame");
    DuvoDataTracker::trackBase(engine(), "Base_StartGame");

    if (!appFlyersKey.empty()) {
        appFlyersKey_ = appFlyersKey;
        appFlyers_->SetDevKey(appFlyersKey);
        appFlyers_->SetAppID(app->applicationID);
        appFlyers_->Start(appFlyersKey, gameObject().name);
    }
}

bool DataTrackingManager::AlreadyStarted() {
    if (initialised_) {
        engine().log().Warning("DataTrackingManager.Init: already started; the second call is ignored");
    }
    return initialised_;
}

// --- trackers --------------------------------------------------------------------------------

void DataTrackingManager::RegisterTracker(std::shared_ptr<DataTracker> tracker) {
    if (tracker == nullptr) {
        engine().log().Warning("DataTrackingManager.RegisterTracker: no tracker given");
        return;
    }
    // typeid on a reference to a polymorphic class yields the tracker's real class, which is what
    // the one-per-class rule compares.
    const DataTracker& registered = *tracker;
    const std::type_index type = typeid(registered);
    const std::string name = foundation::detail::ReadableTypeName(typeid(registered));
    // Trackers() leaves out destroyed objects, so a class whose tracker is gone can register
    // again.
    for (const Registered& entry : Trackers()) {
        if (entry.type == type) {
            engine().log().Error("Tracker [" + name + "] has been registered!");
            return;
        }
    }
    // The cast goes across from DataTracker to engine::Object and gives null for a tracker that is
    // no engine object. The raw pointer is taken before the move below empties tracker.
    auto* object = dynamic_cast<engine::Object*>(tracker.get());
    dataTrackers_.push_back(Registered{type, name, std::move(tracker), object != nullptr, object});
}

std::vector<DataTrackingManager::Registered> DataTrackingManager::Trackers() const {
    std::vector<Registered> alive;
    alive.reserve(dataTrackers_.size());
    for (const Registered& entry : dataTrackers_) {
        // isObject tells two kinds of empty reference apart: a tracker that never was an engine
        // object stays, one that has been destroyed is left out.
        if (!entry.isObject || entry.object) {
            alive.push_back(entry);
        }
    }
    return alive;
}

void DataTrackingManager::trackLevel(std::string_view type, std::string_view level) {
    for (const Registered& entry : Trackers()) {
        try {
            entry.tracker->trackLevel(type, level);
        } catch (...) {
            engine().log().Error("DataTrackingManager.trackLevel: the tracker [" + entry.name +
                                 "] failed: " + What(std::current_exception()));
        }
    }
}

// --- events ----------------------------------------------------------------------------------

void DataTrackingManager::trackEvent(engine::Engine& engine, std::string_view eventName,
                                     const std::optional<EventParameters>& parameters) {
    // While the engine shuts down the fan-out may be gone already: an event then goes nowhere.
    DataTrackingManager* manager =
        engine.isQuitting() ? PersistentSingleton::Registered(engine) : Instance(engine);
    if (manager != nullptr) {
        manager->FanOut(eventName, parameters);
    }
}

void DataTrackingManager::FanOut(std::string_view eventName,
                                 const std::optional<EventParameters>& parameters) {
    engine::Log& log = engine().log();
    // Two layers of catch keep failures from the caller: the inner one isolates each tracker, the
    // outer one takes what the JSON, the label or a service throws.
    try {
        const std::string name(eventName);
        const std::string jsonParams = parameters ? foundation::GameUtils::DictionaryToJson(*parameters) : "";
        log.Debug("+++++++++++++++++++++trackEvent:" + name + ", jsonParams:" + jsonParams);
        const std::string label = foundation::GameUtils::GetUserLabel(engine());

        // Over a copy: a tracker may register another while it is told.
        for (const Registered& entry : Trackers()) {
            try {
                entry.tracker->trackEvent(eventName, label, parameters);
            } catch (...) {
                log.Error("DataTrackingManager.trackEvent: the tracker [" + entry.name + "] failed on " +
                          name + ": " + What(std::current_exception()));
            }
        }
        // Without parameters the usage service gets the name alone, so the label is not sent
        // either.
        if (parameters) {
            talkingData_->OnEvent(eventName, label, *parameters);
        } else {
            talkingData_->OnEvent(eventName);
        }
        if (!TrackingIOKey.empty()) {
            trackingIO_->SetEvent(eventName);
        }
        // Init fills this key just before it starts the attribution service, so a non-empty key
        // marks it as ready for events. Absent parameters become an empty list.
        if (!appFlyersKey_.empty()) {
            appFlyers_->TrackEvent(eventName, parameters.value_or(EventParameters{}));
        }
    } catch (...) {
        log.Error("DataTrackingManager.trackEvent: " + std::string(eventName) + ": " +
                  What(std::current_exception()));
    }
}

}  // namespace tracking
