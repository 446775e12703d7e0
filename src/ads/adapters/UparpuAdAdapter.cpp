/*
 * Carries the game's advert requests to the mediation network and counts load errors for tracking.
 * init must come first: it stores the record, registers the callbacks and starts the banner load,
 * and without a record the preloads and shows do nothing. Preloads pass through MayLoad, which
 * allows one load of a kind at a time; shows check readiness again before they start. The show
 * listener and position are stored on the adapter before the network is called. Callbacks hold the
 * adapter weakly, so a late notice does not keep it alive.
 */
#include "ads/adapters/UparpuAdAdapter.h"

#include <climits>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "ads/GameView.h"
#include "ads/Pixels.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "foundation/GameUtils.h"
#include "foundation/MainThreadDispatcher.h"
#include "platform/host/TopOnNativePlugin.h"
#include "platform/host/UparpuSplashPlugin.h"
#include "tracking/DataTrackingManager.h"

namespace ads {

// Makes the adapter as a shared_ptr, which init depends on: weak_from_this gives an empty pointer
// for an object no shared_ptr owns. The adapter keeps plain references to the platform's network
// and host, so the platform must outlive its use.
std::shared_ptr<UparpuAdAdapter> UparpuAdAdapter::Create(engine::Engine& engine) {
    AdPlatform* platform = AdPlatform::Instance(engine);
    if (platform == nullptr) {
        return nullptr;  // logged by the singleton
    }
    return std::make_shared<UparpuAdAdapter>(engine, platform->network(), platform->host());
}

UparpuAdAdapter::UparpuAdAdapter(engine::Engine& engine, platform_admediation::AdNetwork& network,
                                 platform_host::HostApplication& host)
    : engine_(engine), network_(network), host_(host) {}

// Gives the ad manager a splash action that needs no adapter, only the engine and a splash ID. The
// engine is captured by reference and must outlive the action.
void UparpuAdAdapter::afterSceneLoad(engine::Engine& engine) {
    if (AdManager* manager = AdManager::Instance(engine)) {
        manager->SetPreSplashAction([&engine](const std::string& splashID) { showSplash(engine, splashID); });
    }
}

void UparpuAdAdapter::showSplash(engine::Engine& engine, const std::string& splashID) {
    AdPlatform* platform = AdPlatform::Instance(engine);
    auto* plugin = platform != nullptr
                       ? dynamic_cast<platform_host::UparpuSplashPlugin*>(
                             platform->host().FindClass(platform_host::UparpuSplashPlugin::kClassName))
                       : nullptr;
    // A missing platform, a missing class and a class of another type all end here.
    if (plugin == nullptr) {
        engine.log().Error(std::string("Uparpu showSplash: the host has no class ") +
                           platform_host::UparpuSplashPlugin::kClassName);
        return;
    }
    plugin->getInstance().showSplashAd(platform->host().application().currentActivity(), splashID);
}

// --- initialisation ----------------------------------------------------------------------------

void UparpuAdAdapter::init(const std::string& appID, const std::string& appKey,
                           const config::AdConfig& config) {
    dispatcher_ = foundation::MainThreadDispatcher::Instance(engine_);
    // Leaving before the record is stored keeps _adConfig empty, and that turns later preloads and
    // shows into no-ops instead of starting loads whose notices could not be delivered.
    if (dispatcher_ == nullptr) {
        engine_.log().Error(
            "Uparpu init: no main-thread dispatcher; the network's notices cannot reach the game");
        return;
    }
    dispatcher_->Enqueue({});
    _adConfig = config;
    // The adapter owns the callbacks, so a strong pointer back from them would form a cycle and
    // neither side would ever be freed.
    const std::weak_ptr<UparpuAdAdapter> self = weak_from_this();
    network_.Init(appID, appKey, std::make_shared<InitListener>(engine_, self, *dispatcher_));
    _rewardCallback = std::make_shared<UparpuRewardCallback>(engine_, self, *dispatcher_);
    _interstitialCallback = std::make_shared<UparpuInterstitialCallback>(engine_, self, *dispatcher_);
    _bannerCallback = std::make_shared<UparpuBannerCallback>(engine_, self, *dispatcher_);
    network_.rewardedVideo().SetListener(_rewardCallback);
    network_.interstitial().SetListener(_interstitialCallback);
    network_.banner().SetListener(_bannerCallback);
    // nativeInstance stays null unless native adverts are switched on and the plugin is found;
    // showNative and hideNative rely on that.
    if (config.enableNative) {
        nativePlugin = host_.FindClass(platform_host::TopOnNativePlugin::kClassName);
        if (auto* plugin = dynamic_cast<platform_host::TopOnNativePlugin*>(nativePlugin)) {
            nativeInstance = &plugin->getInstance();
            nativeInstance->Init(config.nativeID);
            nativeInstance->IsNativeReady(std::make_shared<TopOnNativeListener>(engine_.log()));
        } else {
            engine_.log().Error(std::string("Uparpu init: the host has no class ") +
                                platform_host::TopOnNativePlugin::kClassName);
        }
    }
    // Comes after SetListener, so the banner callback is in place before the load can be answered.
    if (config.enableBanner) {
        network_.banner().Load(config.bannerID, {});
    }
}

const config::AdConfig* UparpuAdAdapter::getConfig() const {
    return _adConfig ? &*_adConfig : nullptr;
}

// --- preloads -------------------------------------------------------------------------------------

bool UparpuAdAdapter::MayLoad(UparpuLoadCallback& callback, const char* kind, const char* timeoutEvent,
                              bool ready, bool isIgnoreReady) {
    // Pending error counts are sent at this point, before the checks, so even a preload that is
    // then skipped can deliver them.
    ErrorReport();
    // A ready advert normally makes a load pointless. With isIgnoreReady set, the request goes on
    // but must still pass the busy check below.
    if (ready && !isIgnoreReady) {
        engine_.log().Debug(engine::Format("uparpu {0} ad is ready, skip load!", kind));
        return false;
    }
    if (ready) {
        engine_.log().Debug(engine::Format("uparpu {0} ad is ready, but isIgnoreReady!", kind));
    }
    // Frees the kind from a load that was never answered, which would otherwise block each later
    // preload. Clearing the state lets this same call pass the busy check and load again. A
    // loadTimeout of 0 or less turns this off.
    if (_adConfig->loadTimeout > 0 && callback.isBusyTimeOut(_adConfig->loadTimeout)) {
        engine_.log().Debug(engine::Format("uparpu {0} load time out, clear busy state!", kind));
        callback.ClearBusy();
        tracking::DataTrackingManager::trackEvent(engine_, timeoutEvent);
    }
    if (callback.isBusy()) {
        engine_.log().Debug(engine::Format("uparpu {0} ad is busy, skip load!", kind));
        return false;
    }
    engine_.log().Debug(engine::Format("preload uparpu {0} Ad!", kind));
    // Marked busy before the caller starts the load, so a second request in the meantime is
    // refused.
    callback.isBusy(true);
    return true;
}

std::shared_ptr<AdLoadListener> UparpuAdAdapter::CountingErrors(std::shared_ptr<AdLoadListener> listener,
                                                                ErrorCounter count) {
    // The counter is added beside the listener's own error handlers and does not replace them. It
    // holds the adapter weakly, so an error after the adapter is gone is simply not counted. A
    // null listener stays null, and errors of that load are not counted through it.
    if (listener) {
        listener->onErrorListener +=
            [self = weak_from_this(), count](const std::string& id, const std::string& message) {
                if (auto adapter = self.lock()) {
                    ((*adapter).*count)(id, message);
                }
            };
    }
    return listener;
}

void UparpuAdAdapter::preloadRewardVideoAd(bool /*vertical*/, std::shared_ptr<AdLoadListener> listener,
                                           bool isIgnoreReady) {
    // MayLoad reads the record without testing it, so the record and the callback must be checked
    // here first.
    if (!initialized || !_adConfig || !_adConfig->enableReward || !_rewardCallback) {
        return;
    }
    const bool ready = network_.rewardedVideo().IsReady(_adConfig->rewardID);
    if (!MayLoad(*_rewardCallback, "reward", "RewardBusyTimeout", ready, isIgnoreReady)) {
        return;
    }
    // Stored only after MayLoad agreed. A skipped request thus leaves the listener of the load in
    // progress in place.
    rewardLoadListener = CountingErrors(std::move(listener), &UparpuAdAdapter::RewardErrorReport);
    _rewardCallback->isRewarded = false;
    network_.rewardedVideo().Load(_adConfig->rewardID, {});
}

void UparpuAdAdapter::preloadInterstitialAd(int /*width*/, int /*height*/, bool /*vertical*/,
                                            std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady) {
    if (!initialized || !_adConfig || !_adConfig->enableInterstitial || !_interstitialCallback) {
        return;
    }
    const bool ready = network_.interstitial().IsReady(_adConfig->interstitialID);
    if (!MayLoad(*_interstitialCallback, "interstitial", "InterstitialBusyTimeout", ready, isIgnoreReady)) {
        return;
    }
    // As with rewarded videos, replaced only once this load is sure to start, and before Load so
    // that the answer finds it.
    interstitialLoadListener = CountingErrors(std::move(listener), &UparpuAdAdapter::InterstitialErrorReport);
    network_.interstitial().Load(_adConfig->interstitialID, {});
}

// --- load errors ------------------------------------------------------------------------------------

void UparpuAdAdapter::Count(std::optional<std::map<std::string, int>>& errors, const std::string& key) {
    if (!errors) {
        errors.emplace();
    }
    // A key seen for the first time starts at 0, so its first error makes it 1.
    int& count = (*errors)[key];
    // Stops at INT_MAX, since going past it would be undefined behaviour for a signed int.
    count = count < INT_MAX ? count + 1 : count;
}

void UparpuAdAdapter::RewardErrorReport(const std::string& id, const std::string& message) {
    if (_adConfig && _adConfig->enableErrorReport) {
        // The key is the ID and message joined, so the same message from two placements is counted
        // apart.
        Count(rewardErrorDic, id + message);
    }
}

void UparpuAdAdapter::InterstitialErrorReport(const std::string& id, const std::string& message) {
    if (_adConfig && _adConfig->enableErrorReport) {
        Count(interstitialErrorDic, id + message);
    }
}

void UparpuAdAdapter::Send(std::optional<std::map<std::string, int>>& errors, const char* event) {
    // Nothing to send leaves lastSendErrorTime alone, so an empty report does not start a new
    // waiting interval.
    if (!errors || errors->empty()) {
        return;
    }
    lastSendErrorTime = foundation::GameUtils::CurrentTimeMillis(engine_);
    for (const auto& [key, count] : *errors) {
        tracking::DataTrackingManager::trackEvent(engine_, event,
                                                  tracking::EventParameters{{key, std::to_string(count)}});
    }
    // The counts start again from an empty map, so the next report holds only errors that came
    // after this one.
    errors.emplace();
}

void UparpuAdAdapter::ErrorReport() {
    if (!_adConfig || !_adConfig->enableErrorReport) {
        return;
    }
    // Until something has been sent there is no time to measure from, and the first errors go out
    // at the next preload.
    if (lastSendErrorTime) {
        const std::int64_t elapsedMillis =
            foundation::GameUtils::CurrentTimeMillis(engine_) - *lastSendErrorTime;
        // reportInterval is in seconds. With 60 the limit is 60000 ms: at exactly 60000 it still
        // waits, at 60001 it sends. The cast comes before the multiplication so that a large
        // interval cannot overflow an int.
        if (elapsedMillis <= static_cast<std::int64_t>(_adConfig->reportInterval) * 1000) {
            return;
        }
    }
    // Both kinds share one interval, checked once above, so the time stamped by the first Send
    // does not hold back the second.
    Send(rewardErrorDic, "RewardError");
    Send(interstitialErrorDic, "InterstitialError");
}

// --- shows --------------------------------------------------------------------------------------------

bool UparpuAdAdapter::canShowRewardAd() {
    if (!_adConfig || !_adConfig->enableReward) {
        return false;
    }
    // Asks the network each time and keeps no answer, so the result holds only for the moment of
    // the call.
    const bool canShow = network_.rewardedVideo().IsReady(_adConfig->rewardID);
    engine_.log().Debug(
        engine::Format("Uparpu canShowRewardAd rewardID:{0} canShow:{1}", _adConfig->rewardID, canShow));
    return canShow;
}

bool UparpuAdAdapter::canShowInterstitialAd() {
    if (!_adConfig || !_adConfig->enableInterstitial) {
        return false;
    }
    const bool canShow = network_.interstitial().IsReady(_adConfig->interstitialID);
    engine_.log().Debug(engine::Format("Uparpu canShowInterstitialAd interstitialID:{0} canShow:{1}",
                                       _adConfig->interstitialID, canShow));
    return canShow;
}

void UparpuAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
    // Also proves that the record exists, which the lines below depend on. On a no, the listener
    // and position of the earlier show are left untouched.
    if (!canShowRewardAd()) {
        return;
    }
    lastRewardPosition = position;
    rewardShowListener = std::move(listener);
    // Cleared before the show, so a reward earned in an earlier video cannot count for this one.
    _rewardCallback->isRewarded = false;
    network_.rewardedVideo().Show(_adConfig->rewardID);
}

void UparpuAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener,
                                         const std::string& position) {
    if (!canShowInterstitialAd()) {
        return;
    }
    // Position and listener are set before Show, so they are in place for any notice it causes.
    lastInterstitialPosition = position;
    interstitialShowListener = std::move(listener);
    network_.interstitial().Show(_adConfig->interstitialID);
}

void UparpuAdAdapter::showBannerAd(int /*width*/, int /*height*/, bool /*showAtTop*/,
                                   std::shared_ptr<AdShowListener> /*listener*/) {
    // The wish is recorded before the checks, so a request made too early is not lost.
    needShowBanner = true;
    if (!initialized || !bannerLoaded || !_adConfig || !_adConfig->enableBanner) {
        return;  // the banner-loaded notice shows it later
    }
    // Measured in the game's view, which is the whole screen on a phone-shaped window.
    const PixelArea view = GameView({foundation::GameUtils::screenBoundsWidth(engine_),
                                     foundation::GameUtils::screenBoundsHeight(engine_)});
    const float screenWidth = view.width;
    const float screenHeight = view.height;
    engine_.log().Debug(
        engine::Format("Show BannerAd screenWidth:{0}, screenHeight:{1}", screenWidth, screenHeight));
    // On a 1080 × 1920 window w is 918, h is 918 * 50 / 320 = 143 in whole numbers, x is 81 and y
    // is 1777. On a 1920 × 1080 window the view is 607.5 wide and starts at 656.25, which gives w
    // 516, h 80, x 702 and y 1000.
    const int w = TruncatedPixels(screenWidth * kBannerWidthShare);
    const int h = w * kBannerShapeHeight / kBannerShapeWidth;
    const int x = TruncatedPixels(view.x + (screenWidth - static_cast<float>(w)) * 0.5f);
    const int y = TruncatedPixels(view.y + screenHeight - static_cast<float>(h));
    // Only the first show passes the rectangle; later ones name the placement alone, so the values
    // worked out above are then not used.
    if (firstShowBanner) {
        firstShowBanner = false;
        network_.banner().Show(_adConfig->bannerID, platform_admediation::PixelRect{x, y, w, h});
    } else {
        network_.banner().Show(_adConfig->bannerID);
    }
}

void UparpuAdAdapter::hideBanner() {
    // Withdraws the wish even when no banner has been shown yet, so needShowBanner no longer asks
    // for one once the load finishes.
    needShowBanner = false;
    if (_adConfig) {
        network_.banner().Hide(_adConfig->bannerID);
    }
}

void UparpuAdAdapter::showNative(float x, float y, float width, float height, const std::string& position) {
    if (nativeInstance != nullptr) {
        // The plugin takes the sizes first and then y before x, the reverse of this method's own
        // order. Swapping them would still compile, as all are ints.
        nativeInstance->LoadNativeADAutoShow(TruncatedPixels(width), TruncatedPixels(height),
                                             TruncatedPixels(y), TruncatedPixels(x), 0, position);
    }
}

void UparpuAdAdapter::hideNative() {
    if (nativeInstance != nullptr) {
        nativeInstance->DestroyNative();
    }
}

// Tests only that a record exists; whether enableSplash is on is decided by the composite before
// it calls here.
void UparpuAdAdapter::showSplash() {
    if (_adConfig) {
        showSplash(engine_, _adConfig->splashID);
    }
}

}  // namespace ads
