#pragma once
// The record of one stand-in analytics service: every call becomes one JSON line appended to
// <folder>/analytics/<service>.jsonl, flushed at once, so a crash loses nothing:
//
//   {"time":1767225600000,"call":"onEvent","event":"EnterGame","label":"UserA","parameters":null}
//
// "parameters" is an object of strings in the caller's order, or null when the call had none.
// Safe from any thread. With an empty folder nothing is written.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform_analytics {

/// Parameters of a call, in the caller's order.
using Parameters = std::vector<std::pair<std::string, std::string>>;

struct RecorderOptions {
    std::filesystem::path folder;                       ///< the data folder; empty: nothing is written
    std::function<std::int64_t()> nowMillis;            ///< milliseconds since 1970 for "time"
    std::function<void(const std::string&)> onProblem;  ///< told once when writing starts failing
};

class ServiceRecorder {
public:
    ServiceRecorder(std::string service, RecorderOptions options);
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    /// Appends one line; parameters may be null.
    void Record(std::string_view call, std::string_view eventName = {}, std::string_view label = {},
                const Parameters* parameters = nullptr);

    /// The file written to; empty when nothing is written.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    /// Opens the file when needed and appends the line; what went wrong, or empty.
    [[nodiscard]] std::string WriteLocked(const std::string& line);

    std::string service_;
    RecorderOptions options_;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failing_ = false;  // the last write failed (told once until a write succeeds)
};

}  // namespace platform_analytics
