/*
 * Reports on and shows native adverts for the placement given to Init; until then requests do
 * nothing. Both requests use an advert at hand first and otherwise start a load, leaving a
 * NativeLoad to finish the work: with a listener for IsNativeReady, with a rectangle for
 * LoadNativeADAutoShow.
 */
#include "platform/host/TopOnNativePlugin.h"

#include <optional>
#include <utility>

namespace platform_host {

namespace {

// One load of a native advert: tells the game's listener how it went, or shows the card
// where it was asked for. Runs on the network's thread.
class NativeLoad final : public platform_admediation::NativeListener {
public:
    NativeLoad(platform_admediation::AdNetwork& network, std::shared_ptr<TopOnNativeListener> listener,
               std::optional<platform_admediation::PixelRect> showAt, std::string position)
        : network_(network),
          listener_(std::move(listener)),
          showAt_(showAt),
          position_(std::move(position)) {}

    void onNativeAdLoaded(const std::string& placementId) override {
        if (showAt_) {
            network_.native().Show(placementId, *showAt_, position_);
        }
        if (listener_) {
            listener_->onNativeLoadOver(true);
        }
    }
    void onNativeAdLoadFail(const std::string& /*placementId*/,
                            const platform_admediation::AdError& /*error*/) override {
        if (listener_) {
            listener_->onNativeLoadOver(false);
        }
    }

private:
    // The load keeps the network and its own copies of the request, not the plugin, so a later
    // Init does not change where its card goes.
    platform_admediation::AdNetwork& network_;
    std::shared_ptr<TopOnNativeListener> listener_;
    std::optional<platform_admediation::PixelRect> showAt_;
    std::string position_;
};

}  // namespace

void TopOnNativePlugin::IsNativeReady(std::shared_ptr<TopOnNativeListener> listener) {
    if (!listener || nativeID_.empty()) {
        return;
    }
    if (network_.native().IsReady(nativeID_)) {
        // This answer goes through the host thread, and Run waits for it within a bound; after a
        // load the answer comes later, on the network's thread.
        looper_.Run([listener] { listener->onNativeLoadOver(true); });
        return;
    }
    network_.native().Load(nativeID_, std::make_shared<NativeLoad>(network_, listener, std::nullopt, ""));
}

void TopOnNativePlugin::LoadNativeADAutoShow(int width, int height, int top, int left, int /*reserved*/,
                                             const std::string& position) {
    if (nativeID_.empty() || width <= 0 || height <= 0) {
        return;
    }
    // The rectangle takes left and top first, unlike the parameters: width 600, height 300, top
    // 50, left 20 becomes {20, 50, 600, 300}.
    const platform_admediation::PixelRect rect{left, top, width, height};
    // A false result leads to a load, whose notice calls Show again with the same rectangle and
    // position.
    if (!network_.native().Show(nativeID_, rect, position)) {
        network_.native().Load(nativeID_, std::make_shared<NativeLoad>(network_, nullptr, rect, position));
    }
}

void TopOnNativePlugin::DestroyNative() {
    if (!nativeID_.empty()) {
        network_.native().Destroy(nativeID_);
    }
}

}  // namespace platform_host
