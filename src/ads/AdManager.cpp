/*
 * Drives advertising through one adapter that InitAd creates; until then shows, checks and
 * preloads do nothing or answer false. InitAd sets gameConfig before the adapter, and Check and
 * Show rely on that order when they use gameConfig without a null test. Both kinds of show go
 * through Show, and both checks through Check, with the differences passed in as data. Two
 * routines repeat the preloads, and a show can add another preload for when its advert closes.
 * Wishes made early, such as the banner, are kept in flags that InitAd reads.
 */
#include "ads/AdManager.h"

#include <climits>
#include <cmath>
#include <utility>

#include "ads/Pixels.h"
#include "ads/ReenterAd.h"
#include "ads/adapters/CompositeAdAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "foundation/GameUtils.h"
#include "tracking/DataTrackingManager.h"

namespace ads {

// --- start-up ---------------------------------------------------------------------------------

void AdManager::PreProcess() {
    if (adAdapterInstance) {
        return;
    }
    firstAdConfig = LoadPlayerPrefsConfig();
    // isFirstShowSplash turns true once showSplash has been called, so the cached splash is
    // skipped after that.
    if (firstAdConfig && !isFirstShowSplash && firstAdConfig->enableSplash && preSplashAction) {
        preSplashAction(firstAdConfig->splashID);
    }
}

void AdManager::InitAd(const std::vector<config::AdConfig>& adConfigs,
                       std::shared_ptr<const config::IGameConfig> runningConfig) {
    // Guards against a second start, which would replace the adapter and set further preload
    // routines running beside the first ones. After a refusal for an empty list the adapter is
    // still null, so a later call can succeed.
    if (adAdapterInstance) {
        engine().log().Warning("InitAd: advertising is initialised already");
        return;
    }
    if (!runningConfig) {
        engine().log().Error("InitAd: no game configuration; advertising stays off");
        return;
    }
    gameConfig = std::move(runningConfig);
    if (adConfigs.empty()) {
        engine().log().Error("InitAd: the configuration names no advertising network; advertising stays off");
        return;
    }
    auto composite = std::make_unique<CompositeAdAdapter>(engine());
    composite->init(adConfigs);
    firstAdConfig = adConfigs.front();
    // Stored for the next run, where PreProcess reads it before any configuration has arrived.
    SaveConfig(*firstAdConfig);
    // The adapter must be in place before the calls below: the banner, splash and preload methods
    // skip their request when it is null.
    adAdapterInstance = std::move(composite);
    // Replays a showBannerAd made before the adapter existed, unless hideBanner withdrew it
    // meanwhile.
    if (needShowBanner) {
        showBannerAd();
    }
    if (firstAdConfig->enableSplash) {
        if (!isFirstShowSplash) {
            showSplash();
        }
        if (firstAdConfig->enableReenterAd) {
            if (ReenterAd* reenter = ReenterAd::Make(engine())) {  // the splash record asks for it
                reenter->stateListener = std::make_shared<SplashApplicationStateListener>(engine());
            }
        }
    }
    preloadAd();
}

std::optional<config::AdConfig> AdManager::LoadPlayerPrefsConfig() {
    const std::string text = engine().prefs().GetString(SAVE_CONFIG_NAME);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string error = "not a JSON object";
    const std::optional<nlohmann::json> document = engine::ParseJson(text, &error);
    if (!document || !document->is_object()) {
        engine().log().Warning("解析本地广告配置出错" + error);
        return std::nullopt;
    }
    config::AdConfig record;
    config::FromJson(*document, record);
    return record;
}

void AdManager::SaveConfig(const config::AdConfig& record) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the library's default
    // would throw. An indent of -1 writes the JSON on one line.
    engine().prefs().SetString(
        SAVE_CONFIG_NAME, record.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// --- preloading ------------------------------------------------------------------------------

void AdManager::preloadAd() {
    preloadInterstitialAd();
    preloadRewardAd();
}

void AdManager::preloadInterstitialAd() {
    engine().routines().Start(*this, PreloadInterstitialRoutine());
}

void AdManager::preloadRewardAd() {
    engine().routines().Start(*this, PreloadRewardRoutine());
}

// Preloads at once, then after each interval. The interval is read again on every turn, so a
// changed value applies from the next wait; zero, a negative value or no configuration ends the
// routine after a single preload. With 30 it preloads at about 0, 30 and 60 seconds.
engine::Routine AdManager::PreloadInterstitialRoutine() {
    for (;;) {
        doPreloadInterstitial(false);
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        if (interval <= 0) {
            co_return;
        }
        co_await engine::Wait(static_cast<float>(interval));
    }
}

engine::Routine AdManager::PreloadRewardRoutine() {
    for (;;) {
        engine().log().Debug("preload reward video!");
        doPreloadReward(false);
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        if (interval <= 0) {
            co_return;
        }
        co_await engine::Wait(static_cast<float>(interval));
    }
}

void AdManager::doPreloadInterstitial(bool isIgnoreReady) {
    if (!adAdapterInstance) {
        return;
    }
    if (isIgnoreReady) {
        engine().log().Debug("doPreloadInterstitial isIgnoreReady");
    }
    // The listener has no owner and no callbacks, so a load's outcome reaches nothing but the
    // debug log.
    adAdapterInstance->preloadInterstitialAd(1080, 1920, true, AdLoadListener::Create(engine()),
                                             isIgnoreReady);
}

void AdManager::doPreloadReward(bool isIgnoreReady) {
    if (!adAdapterInstance) {
        return;
    }
    if (isIgnoreReady) {
        engine().log().Debug("doPreloadReward isIgnoreReady");
    }
    adAdapterInstance->preloadRewardVideoAd(true, AdLoadListener::Create(engine()), isIgnoreReady);
}

void AdManager::PreloadBoth() {
    doPreloadInterstitial(false);
    doPreloadReward(false);
}

void AdManager::doPreloadBanner() {
    if (adAdapterInstance) {
        // Sends the adapter the same request as showBannerAd, but with no listener and without
        // touching needShowBanner.
        adAdapterInstance->showBannerAd(0, 0, false, nullptr);
    }
}

// --- checks -------------------------------------------------------------------------------------

void AdManager::CountRun(bool answer, bool& last, int& count) {
    // The answers true, true, false give the counts 1, 2, 1. Before the first check last is false
    // and count 0, so a first answer of either kind gives 1. The count stops at INT_MAX because
    // signed overflow is undefined.
    count = answer == last ? (count < INT_MAX ? count + 1 : count) : 1;
    last = answer;
}

void AdManager::TrackCanShow(const char* event, bool canShow, int count) {
    tracking::DataTrackingManager::trackEvent(
        engine(), event,
        tracking::EventParameters{{"canShow", canShow ? "True" : "False"},
                                  {"numCount", std::to_string(count)}});
}

// Returns false without counting while there is no adapter. Otherwise the run is updated even when
// event is null, so silent checks show up in the next report: isRewardReady and then
// canShowRewardAd(true), both newly true, report numCount 2.
bool AdManager::Check(bool (IAdAdapter::*ask)(), bool& last, int& count, const char* event) {
    if (!adAdapterInstance) {
        return false;
    }
    if (gameConfig->shouldPreLoadBeforeCheck()) {
        PreloadBoth();
    }
    const bool canShow = (adAdapterInstance.get()->*ask)();
    CountRun(canShow, last, count);
    if (event != nullptr) {
        TrackCanShow(event, canShow, count);
    }
    return canShow;
}

bool AdManager::canShowRewardAd(bool trackingEvent) {
    return Check(&IAdAdapter::canShowRewardAd, isLastRewardCanShow, rewardShowCount,
                 trackingEvent ? "CanShowReward" : nullptr);
}

bool AdManager::canShowInterstitialAd() {
    return Check(&IAdAdapter::canShowInterstitialAd, isLastInterstitialCanShow, interstitialShowCount,
                 "CanShowInterstitial");
}

// --- shows ------------------------------------------------------------------------------------------

/// What differs between showing a rewarded video and an interstitial.
struct AdManager::ShowKind {
    const char* operation;
    // When set, Show creates a listener if the caller passed none, so the adapter receives one for
    // every interstitial.
    bool interstitial;
    const char* requestEvent;
    // Preferences key of the running total, which CountShow raises.
    const char* counter;
    // Called with true after a close or dismissal, which asks for a load even if an advert is
    // ready.
    void (AdManager::*preload)(bool isIgnoreReady);
    void (IAdAdapter::*show)(std::shared_ptr<AdShowListener>, const std::string&);
};

// Adds a target and keeps those already there, so a listener that passes through here twice asks
// for two preloads at each close.
void AdManager::PreloadAfterClose(AdShowListener& listener, void (AdManager::*preload)(bool)) {
    // After the caller's own close or dismissal callback; outside the check of its owner, so a
    // panel closed meanwhile does not cost the next advert.
    listener.afterCloseListener += [self = engine::Ref<AdManager>(this), preload](const std::string&) {
        // The advert may close after the manager is destroyed; the reference then yields null and
        // the preload is skipped.
        if (AdManager* manager = self.Get()) {
            (manager->*preload)(true);
        }
    };
}

void AdManager::CountShow(const char* key) {
    const int shown = engine().prefs().GetInt(key, 0);
    engine().prefs().SetInt(key, shown < INT_MAX ? shown + 1 : shown);
}

// Without an adapter this only logs, and the listener hears nothing. A rewarded video may reach
// the adapter with a null listener, unless preloading after close is on and one has to be created
// to carry the follow-up.
void AdManager::Show(const ShowKind& kind, std::shared_ptr<AdShowListener> listener,
                     const std::string& position) {
    if (!adAdapterInstance) {
        engine().log().Error(std::string(kind.operation) +
                             ": advertising is not initialised; nothing shown at " + position);
        return;
    }
    if (kind.interstitial && !listener) {
        listener = AdShowListener::Create(engine());
    }
    if (gameConfig->shouldPreloadAdBeforeShow()) {
        PreloadBoth();
    }
    engine().log().Debug(
        engine::Format("shouldPreloadAfterClose:{0}", gameConfig->shouldPreloadAdAfterClose()));
    if (gameConfig->shouldPreloadAdAfterClose()) {
        if (!listener) {
            listener = AdShowListener::Create(engine());
        }
        if (kind.interstitial) {
            engine().log().Debug("preload after close!");
        }
        PreloadAfterClose(*listener, kind.preload);
    }
    // The request is reported before the adapter is called. That call moves the listener away, so
    // anything that needs it has to happen earlier.
    tracking::DataTrackingManager::trackEvent(engine(), kind.requestEvent);
    (adAdapterInstance.get()->*kind.show)(std::move(listener), position);
    // Counts requests handed to the adapter, whatever their outcome; a later error does not take
    // the count back.
    CountShow(kind.counter);
}

void AdManager::ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener,
                                            const std::string& position) {
    static constexpr ShowKind kReward{"ShowRewardBasedVideoWithKey", false,
                                      "RewardVideo_ReqeustShow",     kRewardShowCount,
                                      &AdManager::doPreloadReward,   &IAdAdapter::showRewardVideo};
    Show(kReward, std::move(listener), position);
}

void AdManager::ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener,
                                        const std::string& position) {
    static constexpr ShowKind kInterstitial{
        "ShowInterstitialWithKey",         true,
        "Interstitial_RequestShow",        kInterstitialShowCount,
        &AdManager::doPreloadInterstitial, &IAdAdapter::showInterstitialAd};
    Show(kInterstitial, std::move(listener), position);
}

// --- banner, splash, native ----------------------------------------------------------------------

void AdManager::showBannerAd() {
    // Remembered even without an adapter, so that InitAd can show the banner later.
    needShowBanner = true;
    if (adAdapterInstance) {
        adAdapterInstance->showBannerAd(0, 0, false, AdShowListener::Create(engine()));
    }
}

void AdManager::hideBanner() {
    needShowBanner = false;
    if (adAdapterInstance) {
        adAdapterInstance->hideBanner();
    }
}

void AdManager::showSplash() {
    // Set even when there is no adapter; InitAd then leaves out its own start-up splash.
    isFirstShowSplash = true;
    if (adAdapterInstance) {
        adAdapterInstance->showSplash();
    }
}

const engine::Canvas* AdManager::GetCancas(const engine::GameObject& rect) {
    // Starts at the object itself and climbs through its parents, so the nearest canvas wins; null
    // means none was found up to the root.
    for (const engine::GameObject* object = &rect; object != nullptr; object = object->parent()) {
        if (const auto* canvas = object->GetComponent<engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

void AdManager::showNative(const engine::GameObject& rect, int bound, int /*style*/,
                           const std::string& position, const engine::Canvas* canvas) {
    if (!adAdapterInstance) {
        return;
    }
    if (canvas == nullptr) {
        canvas = GetCancas(rect);
    }
    if (canvas == nullptr) {
        engine().log().Error("showNative: the rectangle " + rect.name + " is on no canvas");
        return;
    }
    const double screenWidth = foundation::GameUtils::screenBoundsWidth(engine());
    const double screenHeight = foundation::GameUtils::screenBoundsHeight(engine());
    // Every canvas is drawn over the screen directly, so its world points are screen pixels.
    const engine::Vec2 p = rect.WorldPosition().xy();
    // Only a warning: the card is still requested at the computed place.
    if (std::fabs(p.x) > screenWidth || std::fabs(p.y) > screenHeight) {
        engine().log().Error("原生的播放位置可能有误！请及时修复");
    }
    const engine::Vec2 size = rect.RectSize();
    // The rectangle's size is in canvas units; the scale factor turns it into screen pixels.
    const int w = FlooredPixels(static_cast<double>(size.x) * canvas->scaleFactor());
    const int h = FlooredPixels(static_cast<double>(size.y) * canvas->scaleFactor());
    // World y grows upwards while the adapter's top is measured down from the upper edge, and p is
    // taken as the rectangle's centre. On a screen 1920 high, p.y 960 and h 200 give top 1920 -
    // 960 - 100 = 860; p.x 540 and w 600 give left 240.
    const int top = FlooredPixels(screenHeight - p.y - h / 2);
    const int left = FlooredPixels(static_cast<double>(p.x) - w / 2);
    engine().log().Debug(
        engine::Format(">>>>>top{0}>>>>>left{1}>>>>>width{2}>>>>>height{3}\n>>>>>screenPos({4}, {5})", top,
                       left, w, h, p.x, p.y));
    // The bound moves the top left corner and shrinks the size by the same amount, so the right
    // and bottom edges stay put. With bound 10, left 240 and width 600 become 250 and 590, and the
    // right edge remains at 840.
    adAdapterInstance->showNative(static_cast<float>(left + bound), static_cast<float>(top + bound),
                                  static_cast<float>(w - bound), static_cast<float>(h - bound), position);
}

void AdManager::hideNative() {
    if (adAdapterInstance) {
        adAdapterInstance->hideNative();
    }
}

}  // namespace ads
