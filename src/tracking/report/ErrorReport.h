#pragma once
// Reports the errors and exceptions the game writes to its log to the error report endpoint
// (ReportEndpoints::errorReportURL, path "/MusicError"), with the identity of the device.
//
// Installed once at start-up; it then hears every log line, on whatever thread wrote it,
// but reports only errors and exceptions, and only once the remote configuration is in and
// has openErrorReport on. The rules of AddError:
//   - a report needs 0.1 s of quiet since the last error seen (sent or not), so a burst sends
//     only its first error;
//   - each message is reported at most once per run, and so is each (non-empty) stack trace.
// The state behind these rules is kept under a lock: errors from several threads at once
// follow the same rules as errors one after another. Time, for the quiet rule and the report's
// "Time:", is the engine's wall clock (any thread may read it), so a test moves it at will.
//
// Report text (no separators beyond those shown; "ErrorStackTrace" has no colon):
//   APPIdentifier:<package>\nAppVersion:<version>\nUDID:<engine device id>\nIDFA:<Android ID>
//   \nIMEI:<device id or empty>\nTime:<local date and time>\nErrorCondition:<message>
//   \nErrorStackTrace<stack trace>\n
// The stack trace of a logged error is where it was logged: the logging call's function, file
// and line (StackTraceOf).

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/log/Log.h"

namespace engine {
class Clock;
class Engine;
class HttpClient;
}  // namespace engine

namespace config {
class ConfigPublication;
}

namespace tracking {

/// "at FUNCTION (FILE:LINE)" of a logging call; empty for a place unknown.
[[nodiscard]] std::string StackTraceOf(const engine::Log::Where& where);

class ErrorReport : public std::enable_shared_from_this<ErrorReport> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr double messageUpdateSendInterval = 0.1;  ///< seconds of quiet before a report
    static constexpr int timeOut = 5000;                      ///< request time-out, ms

    explicit ErrorReport(engine::Engine& engine);
    ~ErrorReport();
    ErrorReport(const ErrorReport&) = delete;
    ErrorReport& operator=(const ErrorReport&) = delete;

    /// The engine's reporter; a logged error and foundation::MissingService before Install.
    /// Main thread.
    [[nodiscard]] static ErrorReport& Instance(engine::Engine& engine);
    /// The engine's reporter; null before Install. Main thread.
    [[nodiscard]] static ErrorReport* Registered(const engine::Engine& engine);

    /// The start-up hook: makes the reporter, builds the identity block and listens to the log.
    /// Once per engine; later calls do nothing. Main thread.
    static void Install(engine::Engine& engine);

    /// The log listener: errors and exceptions go on to AddError while reporting is on.
    void CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                           engine::LogLevel type);
    /// Reports one error under the rules above. Any thread.
    void AddError(const std::string& condition, const std::string& stackTrace);

    void SetUrl(std::string url);
    /// The identity block (the first five fields of every report).
    [[nodiscard]] std::string userInfo() const;

private:
    void Listen(engine::Engine& engine);

    engine::HttpClient& http_;
    engine::Log& log_;
    const engine::Clock& clock_;
    std::shared_ptr<config::ConfigPublication> publication_;  // set by Install

    mutable std::mutex mutex_;
    std::optional<TimePoint> lastPostTime_;      // the last error seen; none before the first
    std::map<std::string, std::string> errDic_;  // reported: message → stack trace
    std::set<std::string> reportedStackTraces_;  // the non-empty values of errDic_
    std::string userInfo_;
    std::string url_;
    int listenerId_ = 0;  // 0: not listening
};

}  // namespace tracking
