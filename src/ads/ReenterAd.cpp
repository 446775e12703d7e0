/*
 * Links the host's foreground notice to the ad manager's splash. Start hands the listener to the
 * host application, and each notice then queues a task that asks the manager for a splash on the
 * main thread.
 */
#include "ads/ReenterAd.h"

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "config/AppConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/MainThreadDispatcher.h"

namespace ads {

SplashApplicationStateListener::SplashApplicationStateListener(engine::Engine& engine)
    : engine_(engine), log_(engine.log()), dispatcher_(foundation::MainThreadDispatcher::Instance(engine)) {}

void SplashApplicationStateListener::onForeground() {
    log_.Debug("SplashApplicationStateListener onForeground");
    if (dispatcher_ == nullptr) {
        return;
    }
    // The manager is looked up inside the task, not here, because this runs on a host thread. The
    // task holds the engine by reference, so the engine must outlive it.
    dispatcher_->Enqueue([&engine = engine_] {
        if (AdManager* manager = AdManager::Instance(engine)) {
            manager->showSplash();
        }
    });
}

void ReenterAd::Start() {
    if (isDuplicate()) {
        return;
    }
    if (auto* dispatcher = foundation::MainThreadDispatcher::Instance(engine())) {
        dispatcher->Enqueue({});
    }
    // A listener set before Start is kept and registered as it is.
    if (!stateListener) {
        stateListener = std::make_shared<SplashApplicationStateListener>(engine());
    }
    (void)config::AppConfig::Instance(engine());  // read once here, before any foreground return needs it
    AdPlatform* platform = AdPlatform::Instance(engine());
    auto* application = platform != nullptr
                            ? dynamic_cast<platform_host::MyApplication*>(
                                  platform->host().FindClass(platform_host::MyApplication::kClassName))
                            : nullptr;
    // Null covers three cases: no platform, no such class, or a class of another type.
    if (application == nullptr) {
        engine().log().Error("ReenterAd: the host application has no class " +
                             std::string(platform_host::MyApplication::kClassName));
        return;
    }
    application->setStateListener(stateListener);
}

}  // namespace ads
