#pragma once
// The network adapter of the ad-mediation SDK (rewarded video, interstitial, banner) and of
// the host's native and splash plugins. It keeps what the SDK does not keep for the game: a
// busy flag per advert kind with a time-out, the load errors counted and reported in batches,
// and the listeners of the current shows, which it tells of the SDK's notices (see
// UparpuCallbacks.h) on the main thread.
//
// Made by name ("uparpu" → "UparpuAdAdapter") by CompositeAdAdapter; always held by a
// shared pointer, so that a notice arriving after its end finds it gone instead of dangling.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/adapters/IAdAdapter.h"
#include "ads/adapters/UparpuCallbacks.h"

namespace engine {
class Engine;
}

namespace platform_admediation {
class AdNetwork;
}

namespace platform_host {
class HostApplication;
class HostClass;
class TopOnNativePlugin;
}  // namespace platform_host

namespace foundation {
class MainThreadDispatcher;
}

namespace ads {

class UparpuAdAdapter final : public IAdAdapter, public std::enable_shared_from_this<UparpuAdAdapter> {
public:
    /// The adapter of the engine's ad platform (null, logged, when there is none).
    [[nodiscard]] static std::shared_ptr<UparpuAdAdapter> Create(engine::Engine& engine);
    /// Hold it by a shared pointer (the notice receivers need one); see Create.
    UparpuAdAdapter(engine::Engine& engine, platform_admediation::AdNetwork& network,
                    platform_host::HostApplication& host);

    /// Start-up hook, once the first scene is loaded: the ad manager's pre-splash action
    /// becomes showSplash(splashID).
    static void afterSceneLoad(engine::Engine& engine);
    /// Asks the host's splash plugin for a splash of that placement over the current activity.
    static void showSplash(engine::Engine& engine, const std::string& splashID);

    // --- IAdAdapter ---------------------------------------------------------------------------
    void init(const std::string& appID, const std::string& appKey, const config::AdConfig& config) override;
    void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                              bool isIgnoreReady) override;
    void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener,
                               bool isIgnoreReady) override;
    void hideBanner() override;
    /// Sizes and places the banner itself (85 % of the screen's width, at the bottom); the
    /// arguments are not used.
    void showBannerAd(int width, int height, bool showAtTop,
                      std::shared_ptr<AdShowListener> listener) override;
    void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    [[nodiscard]] bool canShowRewardAd() override;
    [[nodiscard]] bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height, const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    [[nodiscard]] const config::AdConfig* getConfig() const override;

    // --- load errors ----------------------------------------------------------------------------
    /// Counts a failed load under id + message (when the record reports errors).
    void RewardErrorReport(const std::string& id, const std::string& message);
    void InterstitialErrorReport(const std::string& id, const std::string& message);
    /// Sends the counted errors as one event per distinct key, at most once per reportInterval.
    void ErrorReport();

    // --- state (main thread) -------------------------------------------------------------------
    std::optional<config::AdConfig> _adConfig;
    bool initialized = true;
    bool bannerLoaded = false;
    bool needShowBanner = false;
    std::shared_ptr<UparpuRewardCallback> _rewardCallback;
    std::shared_ptr<UparpuInterstitialCallback> _interstitialCallback;
    std::shared_ptr<UparpuBannerCallback> _bannerCallback;
    std::shared_ptr<AdShowListener> rewardShowListener;
    std::shared_ptr<AdShowListener> interstitialShowListener;
    std::shared_ptr<AdLoadListener> rewardLoadListener;
    std::shared_ptr<AdLoadListener> interstitialLoadListener;
    std::string lastRewardPosition;
    std::string lastInterstitialPosition;
    bool firstShowBanner = true;
    std::optional<std::map<std::string, int>> rewardErrorDic;
    std::optional<std::map<std::string, int>> interstitialErrorDic;
    std::optional<std::int64_t> lastSendErrorTime;  ///< none: never sent (the earliest time)
    platform_host::HostClass* nativePlugin = nullptr;
    platform_host::TopOnNativePlugin* nativeInstance = nullptr;

private:
    using ErrorCounter = void (UparpuAdAdapter::*)(const std::string& id, const std::string& message);

    /// The listener, which from now on also has its load errors counted.
    std::shared_ptr<AdLoadListener> CountingErrors(std::shared_ptr<AdLoadListener> listener,
                                                   ErrorCounter count);
    /// One advert kind's side of a preload: the guard, the time-out and the busy check.
    bool MayLoad(UparpuLoadCallback& callback, const char* kind, const char* timeoutEvent, bool ready,
                 bool isIgnoreReady);
    static void Count(std::optional<std::map<std::string, int>>& errors, const std::string& key);
    void Send(std::optional<std::map<std::string, int>>& errors, const char* event);

    engine::Engine& engine_;
    platform_admediation::AdNetwork& network_;
    platform_host::HostApplication& host_;
    foundation::MainThreadDispatcher* dispatcher_ = nullptr;
};

}  // namespace ads
