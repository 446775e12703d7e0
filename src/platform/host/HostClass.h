#pragma once
// The pieces every class of the host application shares: its fixed class name, the thread
// the host calls the game back on, and the activity (the game's window) adverts cover.

#include <functional>
#include <string_view>
#include <utility>

#include "platform/admediation/NoticeThread.h"

namespace platform_host {

/// A class of the host application, found by its fixed name (see HostApplication::FindClass).
class HostClass {
public:
    virtual ~HostClass() = default;
    [[nodiscard]] virtual std::string_view className() const = 0;
};

/// The application's activity: the one window the game runs in.
struct Activity {
    /// On screen, as opposed to sent to the background (its window minimised or hidden).
    bool inForeground = true;
};

/// The host's own thread, on which it calls the game's listeners.
class HostLooper {
public:
    /// Runs the call on the host thread and waits (bounded) until it has run, so the game
    /// hears the host in a fixed order.
    void Run(std::function<void()> call) {
        thread_.Post(0, std::move(call));
        thread_.RunUntil(0);
    }
    void Stop() { thread_.Stop(); }
    [[nodiscard]] bool OnHostThread() const { return thread_.IsCurrent(); }

private:
    platform_admediation::NoticeThread thread_;
};

}  // namespace platform_host
