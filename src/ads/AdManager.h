#pragma once
// The one place the game asks for advertising: whether a rewarded video or an interstitial
// can be shown now, showing them (counted and reported), keeping them preloaded on timers, the
// banner, the splash at start and on return to the foreground, and the native card. It knows
// no network itself: it drives a CompositeAdAdapter, made by InitAd from the configuration.
//
// Start-up, in this order (the configuration manager's part):
//   UparpuAdAdapter::afterSceneLoad(engine);   // once the first scene is built
//   manager->PreProcess();                     // the cached record's splash, before the configuration
//   ... configuration loaded ...
//   manager->showBannerAd();
//   manager->InitAd(config->adConfigs, config);
// Until InitAd every check answers false and the banner is only wished for.
//
// Index: start-up · preloading · checks · shows · banner, splash, native.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdListeners.h"
#include "ads/adapters/IAdAdapter.h"
#include "config/AdConfig.h"
#include "config/IGameConfig.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/PersistentSingleton.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace ads {

class AdManager final : public engine::Cloneable<AdManager, foundation::PersistentSingleton<AdManager>> {
public:
    static constexpr const char* TypeName() { return "AdManager"; }
    /// Preferences key of the cached first advertising record (its JSON form).
    static constexpr const char* SAVE_CONFIG_NAME = "ADManagerConfig";
    static constexpr const char* kRewardShowCount = "RewardShowCount";
    static constexpr const char* kInterstitialShowCount = "InterstitialShowCount";

    AdManager() = default;
    /// A copy is a new candidate without an adapter (see PersistentSingleton).
    AdManager(const AdManager& other) : Cloneable(other) {}

    // --- start-up ------------------------------------------------------------------------
    /// Before the configuration is known: shows a splash from the record cached by the last
    /// run, through the pre-splash action. Does nothing once InitAd has run.
    void PreProcess();
    /// Once the configuration is known: one adapter per network, the cached record renewed,
    /// the wished-for banner, the splash and the re-enter splash, and the preload timers.
    /// With no records it logs an error and leaves advertising off.
    void InitAd(const std::vector<config::AdConfig>& adConfigs,
                std::shared_ptr<const config::IGameConfig> gameConfig);
    void SetPreSplashAction(std::function<void(const std::string&)> action) {
        preSplashAction = std::move(action);
    }
    /// The cached record; none when absent or unreadable (logged).
    [[nodiscard]] std::optional<config::AdConfig> LoadPlayerPrefsConfig();
    void SaveConfig(const config::AdConfig& record);
    /// Advertising is initialised with at least one working network.
    [[nodiscard]] bool IsInitialized() const { return adAdapterInstance != nullptr; }

    // --- preloading -------------------------------------------------------------------------
    /// Starts both preload timers (each preloads now, then every adLoadInterval seconds).
    void preloadAd();
    void preloadInterstitialAd();
    void preloadRewardAd();
    /// isIgnoreReady: load again even when an advert is already loaded.
    void doPreloadInterstitial(bool isIgnoreReady);
    void doPreloadReward(bool isIgnoreReady);
    void doPreloadBanner();

    // --- checks -------------------------------------------------------------------------------
    /// Whether a rewarded video can be shown now (trackingEvent: reported as "CanShowReward").
    [[nodiscard]] bool canShowRewardAd(bool trackingEvent);
    /// canShowRewardAd without the report.
    [[nodiscard]] bool isRewardReady() { return canShowRewardAd(false); }
    /// Whether an interstitial can be shown now (always reported as "CanShowInterstitial").
    [[nodiscard]] bool canShowInterstitialAd();

    // --- shows --------------------------------------------------------------------------------
    /// Shows a rewarded video for that place in the game (ask canShowRewardAd first); the
    /// outcome comes through the listener (none: nobody hears it). Counted as "RewardShowCount".
    void ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
    /// The same for an interstitial, counted as "InterstitialShowCount".
    void ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);

    // --- banner, splash, native ------------------------------------------------------------
    void showBannerAd();
    void hideBanner();
    void showSplash();
    /// Shows the native card over an interface rectangle, inset by bound pixels at its top left
    /// (style is not used; canvas null: the rectangle's own canvas).
    void showNative(const engine::GameObject& rect, int bound, int style, const std::string& position,
                    const engine::Canvas* canvas = nullptr);
    void hideNative();
    /// The canvas the rectangle is drawn on: its own or its nearest ancestor's.
    [[nodiscard]] static const engine::Canvas* GetCancas(const engine::GameObject& rect);

    // --- state ----------------------------------------------------------------------------------
    std::unique_ptr<IAdAdapter> adAdapterInstance;
    std::shared_ptr<const config::IGameConfig> gameConfig;
    bool needShowBanner = false;
    bool isLastRewardCanShow = false;
    int rewardShowCount = 0;
    bool isLastInterstitialCanShow = false;
    int interstitialShowCount = 0;
    bool isFirstShowSplash = false;
    std::optional<config::AdConfig> firstAdConfig;
    std::function<void(const std::string&)> preSplashAction;

private:
    struct ShowKind;

    engine::Routine PreloadInterstitialRoutine();
    engine::Routine PreloadRewardRoutine();
    /// An interstitial and a rewarded video, as a check or a show may ask first.
    void PreloadBoth();
    /// A check: the adapter's answer, counted as a run of equal answers; reported when event is set.
    bool Check(bool (IAdAdapter::*ask)(), bool& last, int& count, const char* event);
    /// The run of equal answers: one more, or a new run of one.
    static void CountRun(bool answer, bool& last, int& count);
    void TrackCanShow(const char* event, bool canShow, int count);
    void Show(const ShowKind& kind, std::shared_ptr<AdShowListener> listener, const std::string& position);
    /// Adds one to a show counter in the preferences (stops at the top).
    void CountShow(const char* key);
    /// Wraps the listener's close and dismiss slots: the caller's callback first, then the preload.
    void PreloadAfterClose(AdShowListener& listener, void (AdManager::*preload)(bool isIgnoreReady));
};

}  // namespace ads
