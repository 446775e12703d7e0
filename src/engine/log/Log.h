#pragma once
// The game's diagnostic log: five levels, listeners (the error reporter, the log file, tests)
// and an echo to standard error of the lines at or above a level (warnings and errors unless
// the player asks for more). Every line knows where in the source it was written (the logging
// call's file, line and function), for listeners that report it. Safe to use from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/SourceLocation.h"

namespace engine {

/// Debug: tracing for a developer; info: what the game did; warning: a problem the game works
/// around; error and exception: something went wrong.
enum class LogLevel { Debug, Info, Warning, Error, Exception };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);
/// The level of its name ("debug", "info", "warning", "error"); none for another word.
[[nodiscard]] std::optional<LogLevel> ParseLogLevel(std::string_view name);

class Log {
public:
    using Where = SourceLocation;
    using Listener = std::function<void(LogLevel, const std::string&)>;
    /// A listener that is also told where the line was written.
    using LocatedListener = std::function<void(LogLevel, const std::string&, const Where&)>;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Debug(std::string_view message, const Where& where = Where::current()) {
        Write(LogLevel::Debug, message, where);
    }
    void Info(std::string_view message, const Where& where = Where::current()) {
        Write(LogLevel::Info, message, where);
    }
    void Warning(std::string_view message, const Where& where = Where::current()) {
        Write(LogLevel::Warning, message, where);
    }
    void Error(std::string_view message, const Where& where = Where::current()) {
        Write(LogLevel::Error, message, where);
    }
    void Exception(std::string_view message, const Where& where = Where::current()) {
        Write(LogLevel::Exception, message, where);
    }
    void Write(LogLevel level, std::string_view message, const Where& where = Where::current());

    /// Called for every line, whatever its level, on the thread that wrote it; returns an id for
    /// RemoveListener. A listener may add or remove listeners; one removed meanwhile still sees
    /// the current line.
    int AddListener(Listener listener);
    int AddListener(LocatedListener listener);
    void RemoveListener(int id);

    /// Whether lines also go to standard error (on by default).
    void SetEcho(bool echo);
    /// The least level that goes to standard error (warning by default).
    void SetEchoLevel(LogLevel level);

private:
    std::mutex mutex_;
    std::vector<std::pair<int, std::shared_ptr<const LocatedListener>>> listeners_;
    int nextId_ = 1;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Warning;
};

}  // namespace engine
