// The full-screen advert formats of the local network: rewarded video, interstitial, splash.
// Each turns the network's loads and showings into its own notices.

#include "platform/admediation/AdNetwork.h"

namespace platform_admediation {

// --- rewarded video -------------------------------------------------------------------------

void RewardedVideo::Load(const std::string& placementId, const Extras& /*extras*/) {
    core_.Load(AdFormat::RewardedVideo, placementId,
               [this, placementId](const std::optional<AdError>& error) {
                   if (auto listener = listener_.Get(); listener && error) {
                       listener->onRewardedVideoAdFailed(placementId, *error);
                   } else if (listener) {
                       listener->onRewardedVideoAdLoaded(placementId);
                   }
               });
}

bool RewardedVideo::IsReady(const std::string& placementId) const {
    return core_.IsReady(AdFormat::RewardedVideo, placementId);
}

void RewardedVideo::Show(const std::string& placementId) {
    const auto failed = [this, placementId](const AdError& error) {
        core_.Notify([this, placementId, error] {
            if (auto listener = listener_.Get()) {
                listener->onRewardedVideoAdPlayFailed(placementId, error);
            }
        });
    };
    if (core_.TakeFault(placementId, Fault::ShowFails)) {
        failed(kShowFault);
        return;
    }
    NetworkCore::FullScreenHooks hooks;
    hooks.closed = [this, placementId](bool completed) {
        core_.Notify([this, placementId, completed] {
            if (auto listener = listener_.Get()) {
                listener->onRewardedVideoAdPlayClosed(placementId, completed);
            }
        });
    };
    hooks.clicked = [this, placementId] {
        core_.Notify([this, placementId] {
            if (auto listener = listener_.Get()) {
                listener->onRewardedVideoAdPlayClicked(placementId);
            }
        });
    };
    NetworkCore::Showing showing;
    if (auto error = core_.Present(AdFormat::RewardedVideo, placementId, std::move(hooks), showing)) {
        failed(*error);
        return;
    }
    core_.Notify([this, placementId] {
        if (auto listener = listener_.Get()) {
            listener->onRewardedVideoAdPlayStart(placementId);
        }
    });
    core_.NotifyAt(showing.endsAt, [this, placementId, serial = showing.serial] {
        if (!core_.Complete(serial)) {
            return;  // closed before the end of the countdown
        }
        if (auto listener = listener_.Get()) {
            listener->onReward(placementId);
            listener->onRewardedVideoAdPlayEnd(placementId);
        }
    });
}

// --- interstitial -----------------------------------------------------------------------------

void Interstitial::Load(const std::string& placementId, const Extras& /*extras*/) {
    core_.Load(AdFormat::Interstitial, placementId, [this, placementId](const std::optional<AdError>& error) {
        if (auto listener = listener_.Get(); listener && error) {
            listener->onInterstitialAdLoadFail(placementId, *error);
        } else if (listener) {
            listener->onInterstitialAdLoaded(placementId);
        }
    });
}

bool Interstitial::IsReady(const std::string& placementId) const {
    return core_.IsReady(AdFormat::Interstitial, placementId);
}

void Interstitial::Show(const std::string& placementId) {
    NetworkCore::FullScreenHooks hooks;
    hooks.closed = [this, placementId](bool /*completed*/) {
        core_.Notify([this, placementId] {
            if (auto listener = listener_.Get()) {
                listener->onInterstitialAdClose(placementId);
            }
        });
    };
    hooks.clicked = [this, placementId] {
        core_.Notify([this, placementId] {
            if (auto listener = listener_.Get()) {
                listener->onInterstitialAdClick(placementId);
            }
        });
    };
    NetworkCore::Showing showing;
    if (core_.TakeFault(placementId, Fault::ShowFails) ||
        core_.Present(AdFormat::Interstitial, placementId, std::move(hooks), showing)) {
        core_.Notify([this, placementId] {
            if (auto listener = listener_.Get()) {
                listener->onInterstitialAdFailedToShow(placementId);
            }
        });
        return;
    }
    core_.Notify([this, placementId] {
        if (auto listener = listener_.Get()) {
            listener->onInterstitialAdShow(placementId);
            listener->onInterstitialAdVideoStart(placementId);
        }
    });
    core_.NotifyAt(showing.endsAt, [this, placementId, serial = showing.serial] {
        if (core_.Complete(serial)) {  // the video ran to its end while still on screen
            if (auto listener = listener_.Get()) {
                listener->onInterstitialAdVideoEnd(placementId);
            }
        }
    });
}

// --- splash -----------------------------------------------------------------------------------

void Splash::LoadAndShow(const std::string& placementId, std::shared_ptr<SplashListener> listener) {
    if (!listener) {
        return;
    }
    core_.Load(AdFormat::Splash, placementId,
               [this, placementId, listener](const std::optional<AdError>& error) {
                   if (error) {
                       listener->onSplashAdFailed(placementId, *error);
                       return;
                   }
                   NetworkCore::FullScreenHooks hooks;
                   hooks.closed = [this, placementId, listener](bool /*completed*/) {
                       core_.Notify([placementId, listener] { listener->onSplashAdDismiss(placementId); });
                   };
                   NetworkCore::Showing showing;
                   if (auto busy = core_.Present(AdFormat::Splash, placementId, std::move(hooks), showing)) {
                       listener->onSplashAdFailed(placementId, *busy);
                       return;
                   }
                   listener->onSplashAdShow(placementId);
                   core_.NotifyAt(showing.endsAt, [this, serial = showing.serial] { core_.Dismiss(serial); });
               });
}

}  // namespace platform_admediation
