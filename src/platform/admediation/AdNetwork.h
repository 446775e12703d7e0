#pragma once
// The ad-mediation network as the game links it, here a local network in test mode: it
// initialises with an app id and key, loads adverts per placement with a latency and a fill
// chance, answers ready checks, shows full-screen test adverts (rewarded video, interstitial,
// splash), a banner and a native card, and sends its notices on a thread of its own.
//
// Time is the caller's: Tick(now) once per frame moves the network's clock and delivers every
// notice due by then before it returns (bounded), so a run is the same run every time.
// Whoever draws the screen reads Views() and forwards the player's close and taps.
// Tests reach the same object to inject faults: failing or stuck loads, failing shows.
//
//   network.rewardedVideo().SetListener(receiver);
//   network.rewardedVideo().Load("reward-1");       // ... onRewardedVideoAdLoaded("reward-1")
//   if (network.rewardedVideo().IsReady("reward-1")) network.rewardedVideo().Show("reward-1");

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/admediation/Listeners.h"
#include "platform/admediation/NetworkCore.h"
#include "platform/admediation/NetworkSettings.h"
#include "platform/admediation/ViewState.h"

namespace platform_admediation {

class RewardedVideo {
public:
    explicit RewardedVideo(NetworkCore& core) : core_(core) {}
    void SetListener(std::shared_ptr<RewardedVideoListener> listener) { listener_.Set(std::move(listener)); }
    void Load(const std::string& placementId, const Extras& extras = {});
    [[nodiscard]] bool IsReady(const std::string& placementId) const;
    /// Plays the loaded video: the reward is earned when the countdown ends; closing before
    /// that earns nothing.
    void Show(const std::string& placementId);

private:
    NetworkCore& core_;
    ListenerSlot<RewardedVideoListener> listener_;
};

class Interstitial {
public:
    explicit Interstitial(NetworkCore& core) : core_(core) {}
    void SetListener(std::shared_ptr<InterstitialListener> listener) { listener_.Set(std::move(listener)); }
    void Load(const std::string& placementId, const Extras& extras = {});
    [[nodiscard]] bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);

private:
    NetworkCore& core_;
    ListenerSlot<InterstitialListener> listener_;
};

class Banner {
public:
    explicit Banner(NetworkCore& core) : core_(core) {}
    void SetListener(std::shared_ptr<BannerListener> listener) { listener_.Set(std::move(listener)); }
    void Load(const std::string& placementId, const Extras& extras = {});
    /// Shows the loaded banner in the rectangle; without one, where it was shown last.
    /// Nothing happens before it has loaded.
    void Show(const std::string& placementId, const PixelRect& rect);
    void Show(const std::string& placementId);
    void Hide(const std::string& placementId);

private:
    void Place(const std::string& placementId, std::optional<PixelRect> rect);

    NetworkCore& core_;
    ListenerSlot<BannerListener> listener_;
};

class NativeAds {
public:
    explicit NativeAds(NetworkCore& core) : core_(core) {}
    void Load(const std::string& placementId, std::shared_ptr<NativeListener> listener);
    [[nodiscard]] bool IsReady(const std::string& placementId) const;
    /// Shows the loaded card in the rectangle; false (nothing shown) when none is loaded.
    bool Show(const std::string& placementId, const PixelRect& rect, const std::string& position);
    /// Removes the card and throws the advert away.
    void Destroy(const std::string& placementId);

private:
    NetworkCore& core_;
};

class Splash {
public:
    explicit Splash(NetworkCore& core) : core_(core) {}
    /// Loads a splash and covers the screen with it as soon as it has loaded; it offers its
    /// skip control after a while and closes by itself a little later.
    void LoadAndShow(const std::string& placementId, std::shared_ptr<SplashListener> listener);

private:
    NetworkCore& core_;
};

class AdNetwork {
public:
    AdNetwork() = default;
    ~AdNetwork() { Shutdown(); }
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- the SDK --------------------------------------------------------------------------
    /// Answers with success, or a failure when the id or the key is empty.
    void Init(const std::string& appId, const std::string& appKey, std::shared_ptr<InitListener> listener);
    [[nodiscard]] RewardedVideo& rewardedVideo() { return rewarded_; }
    [[nodiscard]] Interstitial& interstitial() { return interstitial_; }
    [[nodiscard]] Banner& banner() { return banner_; }
    [[nodiscard]] NativeAds& native() { return native_; }
    [[nodiscard]] Splash& splash() { return splash_; }

    // --- clock and settings -------------------------------------------------------------------
    /// Moves the clock to nowMillis and delivers what is due; false when the delivery did not
    /// finish within the bound (a listener blocking) or the network is shut down.
    bool Tick(std::int64_t nowMillis) { return core_.Tick(nowMillis); }
    [[nodiscard]] std::int64_t Now() const { return core_.Now(); }
    /// The new settings, or why they cannot be used (then nothing changes).
    std::optional<std::string> Configure(const NetworkSettings& settings) {
        return core_.Configure(settings);
    }
    [[nodiscard]] NetworkSettings settings() const { return core_.settings(); }
    /// Stops the network's thread; undelivered notices are dropped.
    void Shutdown() { core_.Shutdown(); }
    [[nodiscard]] bool OnNetworkThread() const { return core_.OnNetworkThread(); }

    // --- the screen and the player ----------------------------------------------------------
    [[nodiscard]] ViewState Views() const { return core_.Views(); }
    /// The close (skip) control of the full-screen advert; false when it is not offered (yet).
    bool Close() { return core_.Close(); }
    void Click(AdFormat format) { core_.Click(format); }

    // --- faults, for tests ------------------------------------------------------------------
    /// The next `times` loads (or shows) of the placement go wrong that way; times below 0:
    /// every one until cleared.
    void InjectFault(const std::string& placementId, Fault fault, int times = 1) {
        core_.InjectFault(placementId, fault, times);
    }
    void ClearFaults() { core_.ClearFaults(); }
    /// Load requests made for the placement so far, of any format.
    [[nodiscard]] int LoadRequests(const std::string& placementId) const {
        return core_.LoadRequests(placementId);
    }

private:
    NetworkCore core_;
    RewardedVideo rewarded_{core_};
    Interstitial interstitial_{core_};
    Banner banner_{core_};
    NativeAds native_{core_};
    Splash splash_{core_};
};

}  // namespace platform_admediation
