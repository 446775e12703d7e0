#pragma once
// The host application's own class: it knows its activity and tells the game when the
// application comes back to the foreground from the background.

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/host/HostClass.h"

namespace platform_host {

class UparpuSplashPlugin;

/// Implemented by the game: the application came back to the foreground. Called on a host thread.
class ApplicationStateListener {
public:
    static constexpr const char* kInterfaceName = "cn.duvo.game.android.ApplicationStateListener";
    virtual ~ApplicationStateListener() = default;
    virtual void onForeground() = 0;
};

class MyApplication final : public HostClass {
public:
    static constexpr const char* kClassName = "cn.duvo.game.android.MyApplication";

    MyApplication(HostLooper& looper, UparpuSplashPlugin& splash) : looper_(looper), splash_(splash) {}
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// The one listener told of returns to the foreground (a later call replaces it; null: none).
    void setStateListener(std::shared_ptr<ApplicationStateListener> listener);
    [[nodiscard]] Activity* currentActivity() { return &activity_; }

    /// From the platform: the application went to the background (its window minimised or
    /// hidden, the system's background notice) or came back. Coming back after going is a return
    /// to the foreground; the window's focus has no part in it.
    void onApplicationStateChanged(bool inForeground);

private:
    HostLooper& looper_;
    UparpuSplashPlugin& splash_;
    std::mutex mutex_;
    std::shared_ptr<ApplicationStateListener> listener_;
    Activity activity_;
    bool wentToBackground_ = false;
};

}  // namespace platform_host
