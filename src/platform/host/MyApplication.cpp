/*
 * Turns focus changes into returns to the foreground: the splash plugin starts its new visit
 * first, so the listener may already ask for a splash.
 */
#include "platform/host/MyApplication.h"

#include <utility>

#include "platform/host/UparpuSplashPlugin.h"

namespace platform_host {

void MyApplication::setStateListener(std::shared_ptr<ApplicationStateListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void MyApplication::onWindowFocusChanged(bool hasFocus) {
    std::shared_ptr<ApplicationStateListener> listener;
    {
        std::lock_guard lock(mutex_);
        activity_.hasFocus = hasFocus;
        if (!hasFocus) {
            lostFocus_ = true;
            return;
        }
        // Gain, loss, gain, gain passes only at the third.
        if (!std::exchange(lostFocus_, false)) {
            return;  // the first focus at start
        }
        // Copied so the callback runs unlocked and may itself call setStateListener.
        listener = listener_;
    }
    splash_.OnForeground();
    if (listener) {
        looper_.Run([listener] { listener->onForeground(); });
    }
}

}  // namespace platform_host
