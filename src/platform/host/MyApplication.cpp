/*
 * Turns the platform's background and foreground notices into one return per trip to the
 * background: the splash plugin begins its new visit first, then the listener is told on the host
 * thread.
 */
#include "platform/host/MyApplication.h"

#include <utility>

#include "platform/host/UparpuSplashPlugin.h"

namespace platform_host {

void MyApplication::setStateListener(std::shared_ptr<ApplicationStateListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void MyApplication::onApplicationStateChanged(bool inForeground) {
    std::shared_ptr<ApplicationStateListener> listener;
    {
        std::lock_guard lock(mutex_);
        activity_.inForeground = inForeground;
        if (!inForeground) {
            wentToBackground_ = true;
            return;
        }
        if (!std::exchange(wentToBackground_, false)) {
            return;  // back without having gone
        }
        // Copied so the listener runs with the mutex released: Run waits for it, and a listener
        // calling setStateListener would otherwise block.
        listener = listener_;
    }
    splash_.OnForeground();
    if (listener) {
        looper_.Run([listener] { listener->onForeground(); });
    }
}

}  // namespace platform_host
