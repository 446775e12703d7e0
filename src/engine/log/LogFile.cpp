/*
 * Appends stamped lines to a file and shifts it through numbered names when the next line would
 * pass the limit. size_ counts the bytes so that Write need not ask the file system. Write holds
 * the mutex over the check, the rotation and the write, and Rotate relies on that. A null out_
 * means no file is open, and lines are then dropped.
 */
#include "engine/log/LogFile.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

/// "2026-01-01 12:00:00.250", local time: when the line was written, for the reader of a report.
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // The reentrant form, since several threads may stamp lines at once and localtime shares one
    // buffer.
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%.*s.%03lld", static_cast<int>(length), text,
                  static_cast<long long>(millis));
    return withMillis;
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    return file.string() + "." + std::to_string(n);
}

}  // namespace

LogFile::LogFile(std::filesystem::path file, std::string& problem, std::uintmax_t maxBytes, int keptFiles)
    : file_(std::move(file)), maxBytes_(maxBytes), keptFiles_(keptFiles) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    // An existing file counts with its present length; one whose size cannot be read, such as a
    // new one, starts at 0.
    size_ = error ? 0 : size;
    out_ = std::fopen(file_.c_str(), "a");
    if (out_ == nullptr) {
        problem = "the log file " + file_.string() +
                  " cannot be written: " + std::generic_category().message(errno);
    }
}

LogFile::~LogFile() {
    if (out_ != nullptr) {
        std::fclose(out_);
    }
}

void LogFile::Follow(Log& log) {
    // The id is not kept, so the listener holds this pointer for as long as the log lives.
    log.AddListener([this](LogLevel level, const std::string& line) { Write(level, line); });
}

void LogFile::Write(LogLevel level, std::string_view line) {
    const std::string text =
        Stamp() + " [" + std::string(LogLevelName(level)) + "] " + std::string(line) + "\n";
    std::lock_guard lock(mutex_);
    if (out_ == nullptr) {
        return;
    }
    // With a limit of 100, 80 + 20 bytes still fit and 90 + 20 rotate. An empty file takes a line
    // of any length, since rotating would gain no room.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        Rotate();
        if (out_ == nullptr) {
            return;
        }
    }
    size_ += std::fwrite(text.data(), 1, text.size(), out_);
    if (level >= LogLevel::Warning) {
        std::fflush(out_);
    }
}

void LogFile::Rotate() {
    std::fclose(out_);
    std::error_code ignored;  // a file that cannot be moved is written over or appended to
    std::filesystem::remove(Numbered(file_, keptFiles_), ignored);
    // Runs from the oldest down so that no file is overwritten before it has moved: with 3 kept,
    // .3 is removed, .2 becomes .3, .1 becomes .2, and the current file then becomes .1.
    for (int n = keptFiles_ - 1; n >= 1; --n) {
        std::filesystem::rename(Numbered(file_, n), Numbered(file_, n + 1), ignored);
    }
    std::filesystem::rename(file_, Numbered(file_, 1), ignored);
    out_ = std::fopen(file_.c_str(), "w");
    size_ = 0;
}

}  // namespace engine
