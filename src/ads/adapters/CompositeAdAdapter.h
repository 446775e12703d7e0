#pragma once
// The adapter the ad manager talks to: it holds one network adapter per configured network,
// in the configuration's order, and passes each request on by the networks' records and
// readiness (the first enabled network with an advert ready shows it).

#include <memory>
#include <string>
#include <vector>

#include "ads/adapters/IAdAdapter.h"

namespace engine {
class Engine;
}

namespace ads {

class CompositeAdAdapter final : public IAdAdapter {
public:
    explicit CompositeAdAdapter(engine::Engine& engine) : engine_(engine) {}

    /// Creates and initialises the network adapter of each record: the adapter class named
    /// Capitialize(adID) + "AdAdapter". A record without one is logged and left out.
    void init(const std::vector<config::AdConfig>& adConfigs);
    /// The first adapter whose record has that adID; null when none has.
    [[nodiscard]] IAdAdapter* GetAdAdapter(const std::string& adID) const;
    [[nodiscard]] std::size_t size() const { return _adAdapters.size(); }

    void init(const std::string& appID, const std::string& appKey, const config::AdConfig& config) override;
    void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                              bool isIgnoreReady) override;
    void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener,
                               bool isIgnoreReady) override;
    void hideBanner() override;
    void showBannerAd(int width, int height, bool showAtTop,
                      std::shared_ptr<AdShowListener> listener) override;
    void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    [[nodiscard]] bool canShowRewardAd() override;
    [[nodiscard]] bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height, const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    [[nodiscard]] const config::AdConfig* getConfig() const override { return nullptr; }

private:
    /// The adapters whose record switches the feature on, in order.
    template <class Enabled>
    [[nodiscard]] std::vector<IAdAdapter*> With(Enabled enabled) const;
    /// The first of those, or null.
    template <class Enabled>
    [[nodiscard]] IAdAdapter* FirstWith(Enabled enabled) const;
    /// The first of those with an advert ready (asked in order, stopping there), or null.
    template <class Enabled>
    [[nodiscard]] IAdAdapter* FirstReady(Enabled enabled, bool (IAdAdapter::*ready)()) const;

    engine::Engine& engine_;
    std::vector<std::shared_ptr<IAdAdapter>> _adAdapters;
};

}  // namespace ads
