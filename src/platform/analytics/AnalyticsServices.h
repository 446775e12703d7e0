#pragma once
// The analytics services the game drives, as local recorders: each offers the calls of its
// kind of service and writes the calls it accepts to its own record (see ServiceRecorder),
// in <folder>/analytics/<name>.jsonl. Each is named after the application-record key that
// configures it.
//
// A service starts with its key; a key is never written to a record. Settings are recorded
// whenever they are made; events only while the service runs, as such services drop what
// comes before their start. Starting with an empty key fails and leaves the service unstarted.
// A service is driven from one thread (the game's main thread); its record is safe from any.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/analytics/ServiceRecorder.h"

namespace platform_analytics {

/// What every service shares: its record and whether it runs.
class RecordingService {
public:
    RecordingService(const RecordingService&) = delete;
    RecordingService& operator=(const RecordingService&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    /// The record's file (empty when nothing is written).
    [[nodiscard]] const std::filesystem::path& recordFile() const { return recorder_.file(); }

protected:
    RecordingService(std::string name, RecorderOptions options)
        : recorder_(std::move(name), std::move(options)) {}
    ~RecordingService() = default;

    /// Starts with a key (never recorded) and the call's other parameters; false for an empty key.
    bool StartWith(std::string_view key, std::string_view call, const Parameters& parameters);
    /// A setting: recorded started or not.
    void RecordSetting(std::string_view call, const Parameters* parameters = nullptr);
    void RecordSwitch(std::string_view call, bool enabled);
    /// An event: recorded only while the service runs.
    void RecordEvent(std::string_view call, std::string_view eventName, std::string_view label = {},
                     const Parameters* parameters = nullptr);
    void StopWith(std::string_view call);

private:
    ServiceRecorder recorder_;
    bool started_ = false;
};

/// Usage analytics, keyed by talkingDataKey ("talkingdata.jsonl").
class TalkingDataService final : public RecordingService {
public:
    explicit TalkingDataService(RecorderOptions options)
        : RecordingService("talkingdata", std::move(options)) {}
    void SetLogEnabled(bool enabled) { RecordSwitch("setLogEnabled", enabled); }
    bool StartWithAppKey(std::string_view appKey, std::string_view channel) {
        return StartWith(appKey, "start", {{"channel", std::string(channel)}});
    }
    void SetExceptionReportEnabled(bool enabled) { RecordSwitch("setExceptionReportEnabled", enabled); }
    /// An event by name alone ("parameters" null).
    void OnEvent(std::string_view eventName) { RecordEvent("onEvent", eventName); }
    /// An event with a label and parameters.
    void OnEvent(std::string_view eventName, std::string_view label, const Parameters& parameters) {
        RecordEvent("onEvent", eventName, label, &parameters);
    }
    void StopRecording() { StopWith("stop"); }
};

/// The tracking service, keyed by trackingIOKey ("trackingio.jsonl").
class TrackingIOService final : public RecordingService {
public:
    explicit TrackingIOService(RecorderOptions options)
        : RecordingService("trackingio", std::move(options)) {}
    bool Start(std::string_view appKey, std::string_view channel) {
        return StartWith(appKey, "start", {{"channel", std::string(channel)}});
    }
    void SetEvent(std::string_view eventName) { RecordEvent("setEvent", eventName); }
};

/// The attribution service, keyed by appFlyersKey ("appflyers.jsonl"): the key and the
/// application id are set, then it starts with the key and the name of the object that
/// receives its callbacks.
class AppFlyersService final : public RecordingService {
public:
    explicit AppFlyersService(RecorderOptions options) : RecordingService("appflyers", std::move(options)) {}
    /// Recorded as a call only: the key stays out of the record.
    void SetDevKey(std::string_view /*devKey*/) { RecordSetting("setDevKey"); }
    void SetAppID(std::string_view appId) {
        const Parameters parameters{{"appId", std::string(appId)}};
        RecordSetting("setAppID", &parameters);
    }
    bool Start(std::string_view devKey, std::string_view callbackObject) {
        return StartWith(devKey, "start", {{"callbackObject", std::string(callbackObject)}});
    }
    void TrackEvent(std::string_view eventName, const Parameters& parameters) {
        RecordEvent("trackEvent", eventName, {}, &parameters);
    }
};

/// Usage analytics, keyed by RangersAppLogId ("rangersapplog.jsonl").
class RangersAppLogService final : public RecordingService {
public:
    explicit RangersAppLogService(RecorderOptions options)
        : RecordingService("rangersapplog", std::move(options)) {}
    bool Start(std::string_view appId, std::string_view channel) {
        return StartWith(appId, "start", {{"channel", std::string(channel)}});
    }
    void SetLogEnabled(bool enabled) { RecordSwitch("setLogEnabled", enabled); }
    void SetPlayTrackingEnabled(bool enabled) { RecordSwitch("setPlayTrackingEnabled", enabled); }
};

/// Usage analytics with levels, keyed by umengKey ("umeng.jsonl").
class UmengService final : public RecordingService {
public:
    explicit UmengService(RecorderOptions options) : RecordingService("umeng", std::move(options)) {}
    bool Start(std::string_view appKey, std::string_view channel) {
        return StartWith(appKey, "start", {{"channel", std::string(channel)}});
    }
    void Event(std::string_view eventName, const Parameters& parameters) {
        RecordEvent("event", eventName, {}, &parameters);
    }
    void StartLevel(std::string_view level) { RecordLevel("startLevel", level); }
    void FinishLevel(std::string_view level) { RecordLevel("finishLevel", level); }
    void FailLevel(std::string_view level) { RecordLevel("failLevel", level); }

private:
    void RecordLevel(std::string_view call, std::string_view level) {
        const Parameters parameters{{"level", std::string(level)}};
        RecordEvent(call, {}, {}, &parameters);
    }
};

}  // namespace platform_analytics
