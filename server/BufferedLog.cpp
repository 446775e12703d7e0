/*
 * Write appends lines to pending_ under mutex_, while the thread started by the constructor swaps
 * that string for an empty one and writes it to the stream with the mutex released, so a caller
 * waits for an append or a swap, not for the stream. The destructor sets stopping_, wakes the
 * thread and joins it.
 */
#include "server/BufferedLog.h"

namespace server {

namespace {
/// So much gathered wakes the writer before its time.
constexpr std::size_t kWakeBytes = 64 * 1024;
}  // namespace

BufferedLog::BufferedLog(std::ostream* out, std::chrono::milliseconds period) : out_(out), period_(period) {
    if (out_ != nullptr) {
        writer_ = std::thread([this] { WriteOut(); });
    }
}

BufferedLog::~BufferedLog() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
}

void BufferedLog::Write(std::string_view line) {
    if (out_ == nullptr) {
        return;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        pending_.append(line).push_back('\n');
        wake = pending_.size() >= kWakeBytes;
    }
    if (wake) {
        wake_.notify_one();
    }
}

void BufferedLog::WriteOut() {
    std::string lines;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, period_, [this] { return stopping_ || pending_.size() >= kWakeBytes; });
        lines.swap(pending_);
        // Read under the same lock as the swap, so lines added before the stop are in this last
        // batch.
        const bool last = stopping_;
        lock.unlock();
        if (!lines.empty()) {
            out_->write(lines.data(), static_cast<std::streamsize>(lines.size()));
            out_->flush();
            lines.clear();
        }
        if (last) {
            return;
        }
        lock.lock();
    }
}

}  // namespace server
