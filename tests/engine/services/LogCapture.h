#pragma once
// Collects the lines written to a log (and keeps them off standard error) for a test.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine::testing {

class LogCapture {
public:
    explicit LogCapture(Log& log) : log_(log) {
        log_.SetEcho(false);
        id_ = log_.AddListener([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, line);
        });
    }
    ~LogCapture() { log_.RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::pair<LogLevel, std::string>> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// Whether some line of that level contains the text.
    [[nodiscard]] bool Has(LogLevel level, const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const auto& [l, line] : lines_) {
            if (l == level && line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] bool HasAny(LogLevel level) const { return Has(level, ""); }

private:
    Log& log_;
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::testing
