#pragma once
// What the ad manager asks of an advertising network, in slot order. All on the main thread.

#include <memory>
#include <string>

#include "ads/AdListeners.h"
#include "config/AdConfig.h"

namespace ads {

class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;

    virtual void init(const std::string& appID, const std::string& appKey,
                      const config::AdConfig& config) = 0;
    virtual void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                                      bool isIgnoreReady) = 0;
    virtual void preloadInterstitialAd(int width, int height, bool vertical,
                                       std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady) = 0;
    virtual void hideBanner() = 0;
    virtual void showBannerAd(int width, int height, bool showAtTop,
                              std::shared_ptr<AdShowListener> listener) = 0;
    virtual void showInterstitialAd(std::shared_ptr<AdShowListener> listener,
                                    const std::string& position) = 0;
    virtual void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
    [[nodiscard]] virtual bool canShowRewardAd() = 0;
    [[nodiscard]] virtual bool canShowInterstitialAd() = 0;
    /// A rectangle in screen pixels from the top left.
    virtual void showNative(float x, float y, float width, float height, const std::string& position) = 0;
    virtual void hideNative() = 0;
    virtual void showSplash() = 0;
    /// The network's record; null for an adapter that has none.
    [[nodiscard]] virtual const config::AdConfig* getConfig() const = 0;
};

}  // namespace ads
