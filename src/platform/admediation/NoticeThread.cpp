#include "platform/admediation/NoticeThread.h"

#include <system_error>
#include <utility>

namespace platform_admediation {

NoticeThread::NoticeThread(std::chrono::milliseconds bound) : bound_(bound) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No threads here: RunUntil delivers on its caller's thread.
    }
}

NoticeThread::~NoticeThread() {
    Stop();
}

void NoticeThread::Post(std::int64_t dueMillis, std::function<void()> notice) {
    std::lock_guard lock(mutex_);
    if (!stopping_ && notice) {
        // The running number keeps keys unique and orders equal times: two notices due at 500 go
        // out as posted.
        notices_.emplace(Key{dueMillis, ++posted_}, std::move(notice));
    }
}

bool NoticeThread::RunUntil(std::int64_t nowMillis) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
        return false;
    }
    until_ = nowMillis;
    if (!thread_.joinable()) {
        const bool outer = !std::exchange(deliveringHere_, true);  // a notice may run this again
        DeliverDue(lock);
        deliveringHere_ = !outer;
        return !stopping_;
    }
    const bool nothingDue = notices_.empty() || notices_.begin()->first.first > nowMillis;
    if (nothingDue && finished_ == requested_) {
        return true;  // most frames: no need to wake the thread
    }
    const std::uint64_t ticket = ++requested_;
    work_.notify_one();
    return done_.wait_for(lock, bound_, [&] { return finished_ >= ticket || stopping_; }) && !stopping_;
}

void NoticeThread::Stop() {
    std::map<Key, std::function<void()>> dropped;  // freed outside the lock: they may hold listeners
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(notices_);
    }
    work_.notify_all();
    done_.notify_all();
    // A thread cannot join itself, so a stop from inside a notice only sets the flag.
    if (thread_.joinable() && !IsCurrent()) {
        thread_.join();
    }
}

void NoticeThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || requested_ != finished_; });
        if (stopping_) {
            return;
        }
        const std::uint64_t ticket = requested_;
        DeliverDue(lock);
        finished_ = ticket;
        done_.notify_all();
    }
}

void NoticeThread::DeliverDue(std::unique_lock<std::mutex>& lock) {
    while (!stopping_ && !notices_.empty() && notices_.begin()->first.first <= until_) {
        auto notice = std::move(notices_.begin()->second);
        notices_.erase(notices_.begin());
        lock.unlock();
        try {
            notice();
        } catch (...) {
            // A failing listener must not end the delivery that serves all the others.
        }
        notice = nullptr;  // what it holds goes outside the lock too
        lock.lock();
    }
}

}  // namespace platform_admediation
