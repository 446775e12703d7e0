/*
 * Passes each line to standard error and to the registered listeners. Write takes the echo
 * decision and a copy of the listener list under the mutex, then prints and calls without it. The
 * shared pointers in that copy keep a listener's function alive even if it is removed during the
 * calls.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <memory>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "unknown";
}

// Compares with LogLevelName, so the two cannot drift apart. Case matters, and "exception" gives
// none.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (LogLevelName(level) == name) {
            return level;
        }
    }
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view message, const Where& where) {
    // One copy serves all: listeners take a std::string, and %s needs the terminating null that a
    // view may lack.
    const std::string line(message);
    std::vector<std::shared_ptr<const LocatedListener>> snapshot;
    bool echo = false;
    {
        std::lock_guard lock(mutex_);
        snapshot.reserve(listeners_.size());
        for (const auto& entry : listeners_) {
            snapshot.push_back(entry.second);
        }
        // Levels compare in their declared order: with Warning as the least, Error is echoed and
        // Info is not.
        echo = echo_ && level >= echoLevel_;
    }
    if (echo) {
        // One fprintf per line so that lines from several threads do not interleave.
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), line.c_str());
    }
    // Outside the lock: a listener may log, or add and remove listeners.
    for (const auto& listener : snapshot) {
        (*listener)(level, line, where);
    }
}

int Log::AddListener(Listener listener) {
    // Wrapped to drop the location, so both kinds of listener share one list and one run of ids.
    return AddListener(
        LocatedListener([listener = std::move(listener)](LogLevel level, const std::string& line,
                                                         const Where&) { listener(level, line); }));
}

int Log::AddListener(LocatedListener listener) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<const LocatedListener>(std::move(listener)));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    // An id that is not in the list removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    echoLevel_ = level;
}

}  // namespace engine
