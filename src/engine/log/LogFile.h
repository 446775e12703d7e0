#pragma once
// Every line of a log, at every level, kept in a file for a bug report: "twofold.log" in the
// data folder, each line with its time and level. The file is bounded: past `maxBytes` it is
// moved to "twofold.log.1" (the older ones to .2, .3, …; the oldest beyond `keptFiles` goes)
// and a new one begun. Lines from any thread; a warning or worse is on disk at once.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    static constexpr int kKeptFiles = 3;

    /// Opens (appends to) the file; when it cannot, `problem` says why and nothing is written.
    LogFile(std::filesystem::path file, std::string& problem, std::uintmax_t maxBytes = kMaxBytes,
            int keptFiles = kKeptFiles);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Writes every line of the log from now on; the log must end before this file.
    void Follow(Log& log);
    void Write(LogLevel level, std::string_view line);

    [[nodiscard]] const std::filesystem::path& path() const { return file_; }

private:
    void Rotate();

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    int keptFiles_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    std::uintmax_t size_ = 0;
};

}  // namespace engine
