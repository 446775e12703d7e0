// The advert formats of the local network that sit in a rectangle of the screen: the banner
// strip and the native card. Init of the network is here too: it is as small.

#include "platform/admediation/AdNetwork.h"

namespace platform_admediation {

// --- banner -----------------------------------------------------------------------------------

void Banner::Load(const std::string& placementId, const Extras& /*extras*/) {
    // The answer looks up the listener on delivery, so one set after this call still hears it.
    core_.Load(
        AdFormat::Banner, placementId,
        listener_.LoadAnswer(placementId, &BannerListener::onBannerLoaded, &BannerListener::onBannerFailed));
}

void Banner::Show(const std::string& placementId, const PixelRect& rect) {
    Place(placementId, rect);
}

void Banner::Show(const std::string& placementId) {
    Place(placementId, std::nullopt);
}

void Banner::Place(const std::string& placementId, std::optional<PixelRect> rect) {
    // Runs on the thread that reports the tap, so it only queues the notice; the listener hears it
    // on the network's thread.
    const auto clicked = [this, placementId] {
        core_.Notify(listener_.Notice(&BannerListener::onBannerClicked, placementId));
    };
    // A refused placing, with nothing loaded or no known rectangle, sends no notice at all.
    if (core_.Place(AdFormat::Banner, placementId, rect, "", clicked)) {
        core_.Notify(listener_.Notice(&BannerListener::onBannerShow, placementId));
    }
}

void Banner::Hide(const std::string& placementId) {
    // The advert stays loaded and its rectangle remembered, so Show with the id alone brings it
    // back.
    core_.Unplace(AdFormat::Banner, placementId);
}

// --- native card ------------------------------------------------------------------------------

void NativeAds::Load(const std::string& placementId, std::shared_ptr<NativeListener> listener) {
    // Each load keeps its own listener alive until it is answered. If a newer load replaces it,
    // this listener is released without being called.
    core_.Load(AdFormat::Native, placementId, [placementId, listener](const std::optional<AdError>& error) {
        if (listener && error) {
            listener->onNativeAdLoadFail(placementId, *error);
        } else if (listener) {
            listener->onNativeAdLoaded(placementId);
        }
    });
}

bool NativeAds::IsReady(const std::string& placementId) const {
    return core_.IsReady(AdFormat::Native, placementId);
}

bool NativeAds::Show(const std::string& placementId, const PixelRect& rect, const std::string& position) {
    // There is no click hook, so a tap on the card tells nobody.
    return core_.Place(AdFormat::Native, placementId, rect, position, nullptr);
}

void NativeAds::Destroy(const std::string& placementId) {
    core_.Unplace(AdFormat::Native, placementId);
    // Unlike hiding a banner, this also gives up the advert, so the card needs another load before
    // it can show.
    core_.Discard(AdFormat::Native, placementId);
}

// --- initialisation ---------------------------------------------------------------------------

void AdNetwork::Init(const std::string& appId, const std::string& appKey,
                     std::shared_ptr<InitListener> listener) {
    if (!listener) {
        return;
    }
    // Only emptiness is checked. Either result is queued, so the listener is not called from
    // within Init.
    const bool valid = !appId.empty() && !appKey.empty();
    core_.Notify([listener, valid] {
        if (valid) {
            listener->onSuccess();
        } else {
            listener->onFail("app id and app key are required");
        }
    });
}

}  // namespace platform_admediation
