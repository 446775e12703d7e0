#pragma once
// The game's diagnostic log: four levels, listeners (the error reporter, tests) and an
// optional echo to standard error. Safe to use from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    void Write(LogLevel level, std::string_view message);

    /// Called for every line, on the thread that wrote it; returns an id for RemoveListener.
    /// A listener may add or remove listeners; one removed meanwhile still sees the current line.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    /// Whether lines also go to standard error (on by default).
    void SetEcho(bool echo);

private:
    std::mutex mutex_;
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    int nextId_ = 1;
    bool echo_ = true;
};

}  // namespace engine
