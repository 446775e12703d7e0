/*
 * Creates the host's classes, wires them to the shared looper and network, and finds them by exact
 * name.
 */
#include "platform/host/HostApplication.h"

#include "platform/host/TopOnNativePlugin.h"
#include "platform/host/UparpuSplashPlugin.h"

namespace platform_host {

HostApplication::HostApplication(platform_admediation::AdNetwork& network) {
    // Made first because the application keeps a reference to it; moving the pointer into classes_
    // leaves the object where it is.
    auto splash = std::make_unique<UparpuSplashPlugin>(network);
    auto application = std::make_unique<MyApplication>(looper_, *splash);
    application_ = application.get();
    classes_.push_back(std::move(application));
    classes_.push_back(std::move(splash));
    classes_.push_back(std::make_unique<TopOnNativePlugin>(network, looper_));
}

HostClass* HostApplication::FindClass(std::string_view className) const {
    for (const auto& hostClass : classes_) {
        if (hostClass->className() == className) {
            return hostClass.get();
        }
    }
    return nullptr;
}

}  // namespace platform_host
