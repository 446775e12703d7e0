#pragma once
// The lines a log writes, kept off standard error and recorded for a test to read back. The
// record outlives the log (each listener holds it), and it may be read from any thread.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace support {

class LogCapture {
public:
    using Line = std::pair<engine::LogLevel, std::string>;
    /// How a line holds the text looked for.
    enum class Match { Whole, Start, Anywhere };

    LogCapture() = default;
    explicit LogCapture(engine::Log& log) { Listen(log); }

    /// Records what the log writes from now on (several logs may feed one record).
    void Listen(engine::Log& log) {
        log.SetEcho(false);
        log.AddListener([record = record_](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(record->mutex);
            record->lines.emplace_back(level, line);
        });
    }

    /// Forgets the lines recorded so far.
    void Clear() {
        std::lock_guard lock(record_->mutex);
        record_->lines.clear();
    }

    [[nodiscard]] std::vector<Line> lines() const {
        std::lock_guard lock(record_->mutex);
        return record_->lines;
    }
    /// The lines of one level, in order.
    [[nodiscard]] std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& [l, line] : lines()) {
            if (l == level) {
                texts.push_back(line);
            }
        }
        return texts;
    }
    /// Warnings, errors and exceptions, in order.
    [[nodiscard]] std::vector<std::string> Problems() const {
        std::vector<std::string> texts;
        for (const auto& [l, line] : lines()) {
            if (l >= engine::LogLevel::Warning) {
                texts.push_back(line);
            }
        }
        return texts;
    }
    /// Lines of the level (of any level: nullopt) that hold the text.
    [[nodiscard]] int Count(std::optional<engine::LogLevel> level, std::string_view text,
                            Match match = Match::Anywhere) const {
        int count = 0;
        for (const auto& [l, line] : lines()) {
            const bool holds = match == Match::Whole   ? line == text
                               : match == Match::Start ? line.starts_with(text)
                                                       : line.find(text) != std::string::npos;
            count += (!level || l == *level) && holds ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] bool Has(std::string_view text) const { return Count(std::nullopt, text) > 0; }
    [[nodiscard]] bool Has(engine::LogLevel level, std::string_view text) const {
        return Count(level, text) > 0;
    }
    [[nodiscard]] bool HasAny(engine::LogLevel level) const { return Count(level, "") > 0; }

private:
    struct Record {
        std::mutex mutex;
        std::vector<Line> lines;
    };
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

}  // namespace support
