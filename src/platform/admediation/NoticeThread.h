#pragma once
// A thread of its own that delivers timed notices, driven by the caller's clock.
//
// Notices are posted with the time they are due. RunUntil(now), called once per frame on the
// game's main thread, lets the thread deliver everything due by then (notices posted while it
// delivers included, when they are due too) and waits, bounded, until it has. So notices
// arrive on this thread, as a real SDK's do, yet a run with the same clock is the same run.
// Where no thread can be started (a page without threads), RunUntil delivers them itself, on
// the caller's thread, in the same order.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform_admediation {

class NoticeThread {
public:
    explicit NoticeThread(std::chrono::milliseconds bound = std::chrono::milliseconds(2000));
    ~NoticeThread();
    NoticeThread(const NoticeThread&) = delete;
    NoticeThread& operator=(const NoticeThread&) = delete;

    /// Safe from any thread, this one included. Ignored once stopped.
    void Post(std::int64_t dueMillis, std::function<void()> notice);
    /// Delivers every notice due by nowMillis on this thread; true when that was done within the
    /// bound (false also once stopped).
    bool RunUntil(std::int64_t nowMillis);
    /// Ends the thread; notices not yet delivered are dropped. Not from this thread itself.
    void Stop();
    /// Whether the caller is this thread (without one: whether RunUntil is delivering).
    [[nodiscard]] bool IsCurrent() const {
        return thread_.joinable() ? std::this_thread::get_id() == thread_.get_id() : deliveringHere_;
    }

private:
    void Run();
    /// Delivers what is due by until_, unlocking around each notice; called with the lock held.
    void DeliverDue(std::unique_lock<std::mutex>& lock);

    using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, then posting order

    const std::chrono::milliseconds bound_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::map<Key, std::function<void()>> notices_;
    std::uint64_t posted_ = 0;
    std::int64_t until_ = 0;
    std::uint64_t requested_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    bool deliveringHere_ = false;  // without a thread: RunUntil is delivering
    std::thread thread_;           // last: starts once everything above is ready
};

}  // namespace platform_admediation
