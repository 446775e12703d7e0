// The full-screen advert formats of the local network: rewarded video, interstitial, splash.
// Each turns the network's loads and showings into its own notices.

#include "platform/admediation/AdNetwork.h"

namespace platform_admediation {

// --- rewarded video -------------------------------------------------------------------------

void RewardedVideo::Load(const std::string& placementId, const Extras& /*extras*/) {
    core_.Load(AdFormat::RewardedVideo, placementId,
               listener_.LoadAnswer(placementId, &RewardedVideoListener::onRewardedVideoAdLoaded,
                                    &RewardedVideoListener::onRewardedVideoAdFailed));
}

bool RewardedVideo::IsReady(const std::string& placementId) const {
    return core_.IsReady(AdFormat::RewardedVideo, placementId);
}

void RewardedVideo::Show(const std::string& placementId) {
    using Listener = RewardedVideoListener;
    // Taking the fault uses up one injected failure and returns before Present, so nothing goes on
    // screen.
    if (core_.TakeFault(placementId, Fault::ShowFails)) {
        core_.Notify(listener_.Notice(&Listener::onRewardedVideoAdPlayFailed, placementId, kShowFault));
        return;
    }
    NetworkCore::FullScreenHooks hooks;
    // The hooks run after Show has returned, so they hold their own copy of the placement id. They
    // may keep this because the format object is a member of AdNetwork, whose destructor shuts the
    // core down before its members go.
    hooks.closed = [this, placementId](bool completed) {
        core_.Notify(listener_.Notice(&Listener::onRewardedVideoAdPlayClosed, placementId, completed));
    };
    hooks.clicked = [this, placementId] {
        core_.Notify(listener_.Notice(&Listener::onRewardedVideoAdPlayClicked, placementId));
    };
    NetworkCore::Showing showing;
    // Present returns an error when it cannot show the advert and nothing on success. Only after
    // success are the end time and serial in showing used below.
    if (auto error = core_.Present(AdFormat::RewardedVideo, placementId, std::move(hooks), showing)) {
        core_.Notify(listener_.Notice(&Listener::onRewardedVideoAdPlayFailed, placementId, *error));
        return;
    }
    core_.Notify(listener_.Notice(&Listener::onRewardedVideoAdPlayStart, placementId));
    // The serial ties this timer to one showing. If showing 7 is closed early and showing 8 is on
    // screen when the timer of 7 fires, Complete(7) is false and no reward is given.
    core_.NotifyAt(showing.endsAt, [this, placementId, serial = showing.serial] {
        if (core_.Complete(serial)) {  // not closed before the end of the countdown
            // This already runs as a delivered notice, so both notices are called directly instead
            // of being queued again; the reward comes before the end of play.
            listener_.Notice(&Listener::onReward, placementId)();
            listener_.Notice(&Listener::onRewardedVideoAdPlayEnd, placementId)();
        }
    });
}

// --- interstitial -----------------------------------------------------------------------------

void Interstitial::Load(const std::string& placementId, const Extras& /*extras*/) {
    core_.Load(AdFormat::Interstitial, placementId,
               listener_.LoadAnswer(placementId, &InterstitialListener::onInterstitialAdLoaded,
                                    &InterstitialListener::onInterstitialAdLoadFail));
}

bool Interstitial::IsReady(const std::string& placementId) const {
    return core_.IsReady(AdFormat::Interstitial, placementId);
}

void Interstitial::Show(const std::string& placementId) {
    using Listener = InterstitialListener;
    NetworkCore::FullScreenHooks hooks;
    hooks.closed = [this, placementId](bool /*completed*/) {
        core_.Notify(listener_.Notice(&Listener::onInterstitialAdClose, placementId));
    };
    hooks.clicked = [this, placementId] {
        core_.Notify(listener_.Notice(&Listener::onInterstitialAdClick, placementId));
    };
    NetworkCore::Showing showing;
    // The fault is asked first: when it applies, Present is not called and nothing is shown.
    // Either failure ends in the same notice, which has no room for the error, so the reason from
    // Present is dropped.
    if (core_.TakeFault(placementId, Fault::ShowFails) ||
        core_.Present(AdFormat::Interstitial, placementId, std::move(hooks), showing)) {
        core_.Notify(listener_.Notice(&Listener::onInterstitialAdFailedToShow, placementId));
        return;
    }
    core_.Notify(listener_.Notice(&Listener::onInterstitialAdShow, placementId));
    core_.Notify(listener_.Notice(&Listener::onInterstitialAdVideoStart, placementId));
    // At the end time this reports the end of the video and asks for no dismissal, unlike the
    // splash. The close notice comes from the hook above.
    core_.NotifyAt(showing.endsAt, [this, placementId, serial = showing.serial] {
        if (core_.Complete(serial)) {  // the video ran to its end while still on screen
            listener_.Notice(&Listener::onInterstitialAdVideoEnd, placementId)();
        }
    });
}

// --- splash -----------------------------------------------------------------------------------

void Splash::LoadAndShow(const std::string& placementId, std::shared_ptr<SplashListener> listener) {
    // Without a listener nothing is requested at all, so no splash appears.
    if (!listener) {
        return;
    }
    // Showing starts inside the load answer, which is what makes the splash appear as soon as it
    // has loaded. The captured listener is shared, so it stays alive through loading and showing
    // without a listener slot.
    core_.Load(AdFormat::Splash, placementId,
               [this, placementId, listener](const std::optional<AdError>& error) {
                   if (error) {
                       listener->onSplashAdFailed(placementId, *error);
                       return;
                   }
                   NetworkCore::FullScreenHooks hooks;
                   // The one place that sends the dismiss notice. No clicked hook is set, so taps
                   // on a splash are not reported.
                   hooks.closed = [this, placementId, listener](bool /*completed*/) {
                       core_.Notify([placementId, listener] { listener->onSplashAdDismiss(placementId); });
                   };
                   NetworkCore::Showing showing;
                   // A splash can load and still be refused the screen; the listener then gets the
                   // same failed notice as for a failed load, with the error from Present.
                   if (auto busy = core_.Present(AdFormat::Splash, placementId, std::move(hooks), showing)) {
                       listener->onSplashAdFailed(placementId, *busy);
                       return;
                   }
                   listener->onSplashAdShow(placementId);
                   // Closes the splash at its end time if the player has not. The serial names
                   // this showing, so a late timer is not aimed at a later advert.
                   core_.NotifyAt(showing.endsAt, [this, serial = showing.serial] { core_.Dismiss(serial); });
               });
}

}  // namespace platform_admediation
