#pragma once
// The splash on return to the foreground: ReenterAd registers the game's foreground listener
// with the host application, and SplashApplicationStateListener asks the ad manager for a
// splash each time the host reports the application back in the foreground. Whether one then
// shows is up to the networks (only one whose record enables the splash shows one).

#include <memory>

#include "engine/core/Component.h"
#include "foundation/PersistentSingleton.h"
#include "platform/host/MyApplication.h"

namespace engine {
class Log;
}

namespace foundation {
class MainThreadDispatcher;
}

namespace ads {

/// Told by the host on a host thread; its work goes to the main thread.
class SplashApplicationStateListener final : public platform_host::ApplicationStateListener {
public:
    /// Take it on the main thread (it finds the main-thread dispatcher).
    explicit SplashApplicationStateListener(engine::Engine& engine);
    void onForeground() override;

private:
    engine::Engine& engine_;  // main thread only
    engine::Log& log_;
    foundation::MainThreadDispatcher* dispatcher_;
};

class ReenterAd final : public engine::Cloneable<ReenterAd, foundation::PersistentSingleton<ReenterAd>> {
public:
    static constexpr const char* TypeName() { return "ReenterAd"; }

    /// Registered with the host when the service starts (made then when not set before).
    std::shared_ptr<SplashApplicationStateListener> stateListener;

protected:
    void Start() override;
};

}  // namespace ads
