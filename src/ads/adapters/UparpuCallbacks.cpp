/*
 * Turns the SDK's notices into busy-flag changes, analytics events and calls to the adapter's
 * listeners. Notices that change state or call out pass a log line and a small action to
 * OnMainThread, directly or through Shown, Tracked and LoadFailed; the others just log. The shared
 * helpers take pointers to adapter members, so one body serves several advert kinds and reads the
 * field when the action runs, not when the notice arrives. Many actions capture the receiver as a
 * bare pointer, so a receiver must stay alive as long as its adapter can still be locked.
 */
#include "ads/adapters/UparpuCallbacks.h"

#include <utility>

#include "ads/adapters/UparpuAdAdapter.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/GameUtils.h"
#include "foundation/MainThreadDispatcher.h"
#include "tracking/DataTrackingManager.h"

namespace ads {

namespace {
// Builds one line for a failed notice: receiver "R", notice "N", id "p1", code "7" and message "no
// fill" give "R N p1 code:7 message:no fill".
std::string Failure(const char* receiver, const char* notice, const std::string& id,
                    const platform_admediation::AdError& error) {
    // The first operand must become a std::string, because two C strings cannot be joined with +.
    return std::string(receiver) + " " + notice + " " + id + " code:" + error.code +
           " message:" + error.message;
}
}  // namespace

// --- shared ---------------------------------------------------------------------------------------

UparpuNoticeReceiver::UparpuNoticeReceiver(engine::Engine& engine, std::weak_ptr<UparpuAdAdapter> adapter,
                                           foundation::MainThreadDispatcher& dispatcher)
    : engine_(engine), log_(engine.log()), _adAdapter(std::move(adapter)), dispatcher_(dispatcher) {}

void UparpuNoticeReceiver::OnMainThread(const std::string& line,
                                        std::function<void(UparpuAdAdapter&)> action) const {
    // Written before queueing, so the line appears in the log even when the action is later
    // dropped.
    log_.Debug(line);
    // The queued job holds its own copy of the weak pointer and does not touch the receiver until
    // the adapter is known to be alive. A weak pointer also means that waiting jobs do not prolong
    // the adapter's life.
    dispatcher_.Enqueue([adapter = _adAdapter, action = std::move(action)] {
        // The locked pointer keeps the adapter alive until the action returns, even if a listener
        // called by it releases the last other reference.
        if (auto alive = adapter.lock()) {
            action(*alive);
        }
    });
}

void UparpuNoticeReceiver::TrackPosition(const char* event, const std::string& position) const {
    tracking::DataTrackingManager::trackEvent(engine_, event,
                                              tracking::EventParameters{{"position", position}});
}

void UparpuNoticeReceiver::Shown(const std::string& line, const std::string& id, const char* event,
                                 PositionOf position, ShowListenerOf listener) const {
    // The id is captured by value, since the caller's string may be gone when the action runs. The
    // event name is kept as a bare pointer, so callers must pass a literal or another string that
    // lasts.
    OnMainThread(line, [this, id, event, position, listener](UparpuAdAdapter& adapter) {
        TrackPosition(event, adapter.*position);
        // The local copy keeps the listener alive during the call, even if onAdShow puts another
        // one into the adapter's field. A null listener is skipped, but the event has been sent by
        // then.
        if (auto shown = adapter.*listener) {
            shown->onAdShow(id);
        }
    });
}

void UparpuNoticeReceiver::Tracked(const std::string& line, const char* event, PositionOf position) const {
    OnMainThread(
        line, [this, event, position](UparpuAdAdapter& adapter) { TrackPosition(event, adapter.*position); });
}

void UparpuLoadCallback::LoadFailed(const std::string& line, const std::string& id,
                                    const std::string& message, LoadListenerOf listener) {
    OnMainThread(line, [this, id, message, listener](UparpuAdAdapter& adapter) {
        // Cleared before the listener is told: a listener that starts a new load from onError
        // finds the kind free, and the busy state of that new load is not wiped afterwards.
        ClearBusy();
        if (auto load = adapter.*listener) {
            load->onError(id, message);
        }
    });
}

void UparpuLoadCallback::isBusy(bool busy) {
    // Only the change from free to busy takes the time. Set at 1000 ms and again at 5000 ms, the
    // start stays 1000, so repeated calls cannot postpone the time-out.
    if (busy && !_isBusy) {
        startBusyTime = foundation::GameUtils::CurrentTimeMillis(engine_);
    } else if (!busy) {
        startBusyTime = 0;
    }
    // Assigned last, because the test above needs the previous value.
    _isBusy = busy;
}

// True once the elapsed time reaches the limit: with a start of 1000 ms and a limit of 10 s, it is
// false at 10999 and true at 11000. It only answers; the flag stays set until someone clears it.
bool UparpuLoadCallback::isBusyTimeOut(int timeoutInSeconds) const {
    // Without a start time the difference below would be measured from 1970 and would count as a
    // time-out at once.
    if (!_isBusy || startBusyTime == 0) {
        return false;
    }
    const std::int64_t busyMillis = foundation::GameUtils::CurrentTimeMillis(engine_) - startBusyTime;
    // Widened before multiplying, as a limit above about 2.1 million seconds would overflow a
    // 32-bit int when turned into milliseconds.
    return busyMillis >= static_cast<std::int64_t>(timeoutInSeconds) * 1000;
}

void UparpuLoadCallback::ClearBusy() {
    startBusyTime = 0;
    _isBusy = false;
}

// --- rewarded video ---------------------------------------------------------------------------------

void UparpuRewardCallback::onRewardedVideoAdLoaded(const std::string& placementId) {
    log_.Debug("UparpuRewardCallback onRewardedVideoAdLoaded " + placementId);
}

void UparpuRewardCallback::onRewardedVideoAdFailed(const std::string& placementId,
                                                   const platform_admediation::AdError& error) {
    LoadFailed(Failure("UparpuRewardCallback", "onRewardedVideoAdFailed", placementId, error), placementId,
               error.message, &UparpuAdAdapter::rewardLoadListener);
}

void UparpuRewardCallback::onRewardedVideoAdPlayStart(const std::string& placementId) {
    Shown("UparpuRewardCallback onRewardedVideoAdPlayStart " + placementId, placementId,
          "Uparpu_RewardedVideo_Show", &UparpuAdAdapter::lastRewardPosition,
          &UparpuAdAdapter::rewardShowListener);
}

void UparpuRewardCallback::onRewardedVideoAdPlayEnd(const std::string& placementId) {
    log_.Debug("UparpuRewardCallback onRewardedVideoAdPlayEnd " + placementId);
}

void UparpuRewardCallback::onRewardedVideoAdPlayFailed(const std::string& placementId,
                                                       const platform_admediation::AdError& error) {
    // The message is copied into the action because the error is only a reference, which need not
    // outlive this call. A failed play goes to the show listener, whereas a failed load goes to
    // the load listener.
    OnMainThread(Failure("UparpuRewardCallback", "onRewardedVideoAdPlayFailed", placementId, error),
                 [this, placementId, message = error.message](UparpuAdAdapter& adapter) {
                     ClearBusy();
                     if (auto listener = adapter.rewardShowListener) {
                         listener->onError(placementId, message);
                     }
                 });
}

void UparpuRewardCallback::onReward(const std::string& placementId) {
    // The flag is set through the queue rather than here, so that it is touched on the main thread
    // alone and needs no lock.
    OnMainThread("UparpuRewardCallback onReward " + placementId,
                 [this](UparpuAdAdapter&) { isRewarded = true; });
}

void UparpuRewardCallback::onRewardedVideoAdPlayClosed(const std::string& placementId, bool isReward) {
    OnMainThread(std::string("UparpuRewardCallback onRewardedVideoAdPlayClosed isReward:") +
                     (isReward ? "True" : "False"),
                 [this, placementId, isReward](UparpuAdAdapter& adapter) {
                     ClearBusy();
                     // Either source is enough. If onReward's action has already run and the close
                     // says false, the result is still true and the listener gets onClose; with
                     // neither, it gets onDissmiss.
                     isRewarded = isRewarded || isReward;
                     if (auto listener = adapter.rewardShowListener) {
                         if (isRewarded) {
                             listener->onClose(placementId);
                         } else {
                             listener->onDissmiss(placementId);
                         }
                     }
                 });
}

void UparpuRewardCallback::onRewardedVideoAdPlayClicked(const std::string& placementId) {
    Tracked("UparpuRewardCallback onRewardedVideoAdPlayClicked " + placementId, "Uparpu_RewardedVideo_Click",
            &UparpuAdAdapter::lastRewardPosition);
}

// --- interstitial -------------------------------------------------------------------------------------

void UparpuInterstitialCallback::onInterstitialAdLoaded(const std::string& placementId) {
    log_.Debug("UparpuInterstitialCallback onInterstitialAdLoaded " + placementId);
}

void UparpuInterstitialCallback::onInterstitialAdLoadFail(const std::string& placementId,
                                                          const platform_admediation::AdError& error) {
    LoadFailed(Failure("UparpuInterstitialCallback", "onInterstitialAdLoadFail", placementId, error),
               placementId, error.message, &UparpuAdAdapter::interstitialLoadListener);
}

void UparpuInterstitialCallback::onInterstitialAdShow(const std::string& placementId) {
    Shown("UparpuInterstitialCallback onInterstitialAdShow " + placementId, placementId,
          "Uparpu_Interstitial_Show", &UparpuAdAdapter::lastInterstitialPosition,
          &UparpuAdAdapter::interstitialShowListener);
}

void UparpuInterstitialCallback::onInterstitialAdFailedToShow(const std::string& placementId) {
    OnMainThread("UparpuInterstitialCallback onInterstitialAdFailedToShow " + placementId,
                 [this](UparpuAdAdapter&) { ClearBusy(); });
}

void UparpuInterstitialCallback::onInterstitialAdClose(const std::string& placementId) {
    OnMainThread("UparpuInterstitialCallback onInterstitialAdClose " + placementId,
                 [this, placementId](UparpuAdAdapter& adapter) {
                     ClearBusy();
                     if (auto listener = adapter.interstitialShowListener) {
                         // An interstitial carries no reward, so its close has a single outcome
                         // and onDissmiss is not used here.
                         listener->onClose(placementId);
                     }
                 });
}

void UparpuInterstitialCallback::onInterstitialAdClick(const std::string& placementId) {
    Tracked("UparpuInterstitialCallback onInterstitialAdClick " + placementId, "Uparpu_Interstitial_Click",
            &UparpuAdAdapter::lastInterstitialPosition);
}

void UparpuInterstitialCallback::onInterstitialAdVideoStart(const std::string& placementId) {
    log_.Debug("UparpuInterstitialCallback onInterstitialAdVideoStart " + placementId);
}

void UparpuInterstitialCallback::onInterstitialAdVideoEnd(const std::string& placementId) {
    log_.Debug("UparpuInterstitialCallback onInterstitialAdVideoEnd " + placementId);
}

// --- banner -----------------------------------------------------------------------------------------------

void UparpuBannerCallback::onBannerLoaded(const std::string& placementId) {
    // Completes a banner request that was waiting for the load: needShowBanner is read on the main
    // thread, after bannerLoaded is set, so showBannerAd already sees the banner as loaded. The
    // arguments are placeholders, and no listener is attached to this show.
    OnMainThread("UparpuBannerCallback onBannerLoaded " + placementId, [](UparpuAdAdapter& adapter) {
        adapter.bannerLoaded = true;
        if (adapter.needShowBanner) {
            adapter.showBannerAd(0, 0, false, nullptr);
        }
    });
}

void UparpuBannerCallback::onBannerFailed(const std::string& placementId,
                                          const platform_admediation::AdError& error) {
    // Banners keep no busy flag, so nothing has to be freed and the line is written directly on
    // the notice's thread.
    log_.Info(Failure("UparpuBannerCallback", "onBannerFailed", placementId, error));
}

void UparpuBannerCallback::onBannerShow(const std::string& placementId) {
    Tracked("UparpuBannerCallback onBannerShow " + placementId, "Uparpu_Banner_Show",
            &UparpuAdAdapter::lastRewardPosition);
}

void UparpuBannerCallback::onBannerClicked(const std::string& placementId) {
    Tracked("UparpuBannerCallback onBannerClicked " + placementId, "Uparpu_Banner_Click",
            &UparpuAdAdapter::lastRewardPosition);
}

// --- initialisation and the native plugin ----------------------------------------------------------------

void InitListener::onSuccess() {
    OnMainThread("Uparpu Init Success!", [](UparpuAdAdapter& adapter) { adapter.initialized = true; });
}

void InitListener::onFail(const std::string& message) {
    log_.Warning("Uparpu Init Fail! " + message);
}

// This class is not an UparpuNoticeReceiver: it holds only the log, with no adapter or dispatcher,
// so it writes on whichever thread calls it.
void TopOnNativeListener::onNativeLoadOver(bool isSuccessed) {
    log_.Debug(std::string("TopOnNativeListener onNativeLoadOver ") + (isSuccessed ? "True" : "False"));
}

}  // namespace ads
