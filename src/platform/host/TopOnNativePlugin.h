#pragma once
// The host's native-advert plugin: loads a native advert of the ad network and shows it as a
// card in a pixel rectangle of the screen, until it is destroyed.

#include <memory>
#include <string>
#include <string_view>

#include "platform/admediation/AdNetwork.h"
#include "platform/host/HostClass.h"

namespace platform_host {

/// Implemented by the game: told whether the native advert has loaded.
class TopOnNativeListener {
public:
    static constexpr const char* kInterfaceName = "cn.duvo.plugin.TopOnNativeListener";
    virtual ~TopOnNativeListener() = default;
    virtual void onNativeLoadOver(bool isSuccessed) = 0;
};

class TopOnNativePlugin final : public HostClass {
public:
    static constexpr const char* kClassName = "cn.duvo.plugin.TopOnNativePlugin";

    TopOnNativePlugin(platform_admediation::AdNetwork& network, HostLooper& looper)
        : network_(network), looper_(looper) {}
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// The plugin's one instance (the class hands it out).
    [[nodiscard]] TopOnNativePlugin& getInstance() { return *this; }
    /// The placement of the native adverts.
    void Init(const std::string& nativeID) { nativeID_ = nativeID; }
    /// Tells the listener whether an advert is ready, loading one first when none is.
    void IsNativeReady(std::shared_ptr<TopOnNativeListener> listener);
    /// Shows the card in the rectangle (pixels from the top left), as soon as an advert has
    /// loaded. The fifth argument is reserved (the game passes 0).
    void LoadNativeADAutoShow(int width, int height, int top, int left, int reserved,
                              const std::string& position);
    /// Removes the card and its advert.
    void DestroyNative();

private:
    platform_admediation::AdNetwork& network_;
    HostLooper& looper_;
    std::string nativeID_;
};

}  // namespace platform_host
