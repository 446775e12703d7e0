#pragma once
// The receivers of the ad network's notices for UparpuAdAdapter. A notice arrives on the
// network's thread: it writes its debug line there and hands the rest of its work to the main
// thread through the MainThreadDispatcher, where it runs only while the adapter still exists.
// The rewarded and interstitial receivers also keep their kind's busy flag (loading or not).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdListeners.h"
#include "platform/admediation/Listeners.h"
#include "platform/host/TopOnNativePlugin.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace foundation {
class MainThreadDispatcher;
}

namespace ads {

class UparpuAdAdapter;

/// What every receiver shares: the way to the main thread and back to its adapter.
class UparpuNoticeReceiver {
public:
    UparpuNoticeReceiver(engine::Engine& engine, std::weak_ptr<UparpuAdAdapter> adapter,
                         foundation::MainThreadDispatcher& dispatcher);

protected:
    using PositionOf = std::string UparpuAdAdapter::*;
    using ShowListenerOf = std::shared_ptr<AdShowListener> UparpuAdAdapter::*;

    /// Writes the line now (any thread); runs the action on the main thread while the adapter lives.
    void OnMainThread(const std::string& line, std::function<void(UparpuAdAdapter&)> action) const;
    /// Sends an analytics event with one `position` parameter (main thread).
    void TrackPosition(const char* event, const std::string& position) const;
    /// Sends the event with the position (as the adapter holds it) on the main thread.
    void Tracked(const std::string& line, const char* event, PositionOf position) const;
    /// An advert became visible: the event with the show's position, then the show's listener.
    void Shown(const std::string& line, const std::string& id, const char* event, PositionOf position,
               ShowListenerOf listener) const;

    engine::Engine& engine_;  // main thread only
    engine::Log& log_;
    std::weak_ptr<UparpuAdAdapter> _adAdapter;
    foundation::MainThreadDispatcher& dispatcher_;
};

/// The busy flag of one advert kind: set while a load is under way, with when it began.
class UparpuLoadCallback : public UparpuNoticeReceiver {
public:
    using UparpuNoticeReceiver::UparpuNoticeReceiver;

    [[nodiscard]] bool isBusy() const { return _isBusy; }
    /// Setting it keeps the first start time while it stays set; clearing it forgets the time.
    void isBusy(bool busy);
    /// Set for at least that many seconds.
    [[nodiscard]] bool isBusyTimeOut(int timeoutInSeconds) const;
    void ClearBusy();

    [[nodiscard]] std::int64_t busySince() const { return startBusyTime; }

protected:
    using LoadListenerOf = std::shared_ptr<AdLoadListener> UparpuAdAdapter::*;

    /// A load failed: the kind is free again, and the load's listener hears of it.
    void LoadFailed(const std::string& line, const std::string& id, const std::string& message,
                    LoadListenerOf listener);

private:
    bool _isBusy = false;
    std::int64_t startBusyTime = 0;  // milliseconds since 1970; 0: not set
};

class UparpuRewardCallback final : public UparpuLoadCallback,
                                   public platform_admediation::RewardedVideoListener {
public:
    using UparpuLoadCallback::UparpuLoadCallback;

    /// The reward notice arrived for the current show (main thread).
    bool isRewarded = false;

    void onRewardedVideoAdLoaded(const std::string& placementId) override;
    void onRewardedVideoAdFailed(const std::string& placementId,
                                 const platform_admediation::AdError& error) override;
    void onRewardedVideoAdPlayStart(const std::string& placementId) override;
    void onRewardedVideoAdPlayEnd(const std::string& placementId) override;
    void onRewardedVideoAdPlayFailed(const std::string& placementId,
                                     const platform_admediation::AdError& error) override;
    void onReward(const std::string& placementId) override;
    void onRewardedVideoAdPlayClosed(const std::string& placementId, bool isReward) override;
    void onRewardedVideoAdPlayClicked(const std::string& placementId) override;
};

class UparpuInterstitialCallback final : public UparpuLoadCallback,
                                         public platform_admediation::InterstitialListener {
public:
    using UparpuLoadCallback::UparpuLoadCallback;

    void onInterstitialAdLoaded(const std::string& placementId) override;
    void onInterstitialAdLoadFail(const std::string& placementId,
                                  const platform_admediation::AdError& error) override;
    void onInterstitialAdShow(const std::string& placementId) override;
    void onInterstitialAdFailedToShow(const std::string& placementId) override;
    void onInterstitialAdClose(const std::string& placementId) override;
    void onInterstitialAdClick(const std::string& placementId) override;
    void onInterstitialAdVideoStart(const std::string& placementId) override;
    void onInterstitialAdVideoEnd(const std::string& placementId) override;
};

class UparpuBannerCallback final : public UparpuNoticeReceiver, public platform_admediation::BannerListener {
public:
    using UparpuNoticeReceiver::UparpuNoticeReceiver;

    void onBannerLoaded(const std::string& placementId) override;
    void onBannerFailed(const std::string& placementId, const platform_admediation::AdError& error) override;
    void onBannerShow(const std::string& placementId) override;
    void onBannerClicked(const std::string& placementId) override;
};

class InitListener final : public UparpuNoticeReceiver, public platform_admediation::InitListener {
public:
    using UparpuNoticeReceiver::UparpuNoticeReceiver;

    void onSuccess() override;
    void onFail(const std::string& message) override;
};

/// The game's side of the host's native-advert listener: the answer is only written down
/// (the game needs nothing of it; the card shows itself once loaded).
class TopOnNativeListener final : public platform_host::TopOnNativeListener {
public:
    explicit TopOnNativeListener(engine::Log& log) : log_(log) {}
    void onNativeLoadOver(bool isSuccessed) override;

private:
    engine::Log& log_;
};

}  // namespace ads
