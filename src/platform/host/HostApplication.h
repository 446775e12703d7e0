#pragma once
// The host application the game runs inside: its classes, registered under their fixed
// names and reached by name as the game's bridge reaches them, and the thread it calls the
// game back on.
//
//   auto* plugin = dynamic_cast<TopOnNativePlugin*>(host.FindClass("cn.duvo.plugin.TopOnNativePlugin"));
//   if (plugin != nullptr) { plugin->getInstance().Init(nativeID); }

#include <memory>
#include <string_view>
#include <vector>

#include "platform/admediation/AdNetwork.h"
#include "platform/host/HostClass.h"
#include "platform/host/MyApplication.h"

namespace platform_host {

class HostApplication {
public:
    /// The host's plugins show their adverts through the network, which must outlive the host.
    explicit HostApplication(platform_admediation::AdNetwork& network);
    ~HostApplication() { Shutdown(); }
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    /// The class of that name; null when the host has none.
    [[nodiscard]] HostClass* FindClass(std::string_view className) const;
    /// The application object, which the platform tells of going to the background and back.
    [[nodiscard]] MyApplication& application() { return *application_; }
    [[nodiscard]] bool OnHostThread() const { return looper_.OnHostThread(); }
    /// Stops the host thread; the host calls nobody back from then on.
    void Shutdown() { looper_.Stop(); }

private:
    HostLooper looper_;
    std::vector<std::unique_ptr<HostClass>> classes_;
    MyApplication* application_ = nullptr;
};

}  // namespace platform_host
