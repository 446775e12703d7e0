#include "ui/flow/ShellLinks.h"

#include "ads/AdManager.h"
#include "config/GameConfig.h"
#include "core/playloop/GamePlayManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "foundation/Singleton.h"

namespace ui {

namespace {

/// The engine's advert links (one set per engine context).
struct AdvertLinks : foundation::Singleton<AdvertLinks> {
    Adverts adverts;
};

}  // namespace

int PlayScore(engine::Engine& engine) {
    return core::GamePlayManager::Instance(engine)->m_Score;
}

int PlayGameCoins(engine::Engine& engine) {
    return core::GamePlayManager::Instance(engine)->GetMoney();
}

bool PlayEnabled(engine::Engine& engine) {
    return core::GamePlayManager::Instance(engine)->enabled();
}

void SetPlayEnabled(engine::Engine& engine, bool enabled) {
    core::GamePlayManager::Instance(engine)->SetEnabled(enabled);
}

void SetAdverts(engine::Engine& engine, Adverts adverts) {
    AdvertLinks::Instance(engine).adverts = std::move(adverts);
}

bool CanShowRewardAd(engine::Engine& engine, bool trackEvent) {
    const Adverts& adverts = AdvertLinks::Instance(engine).adverts;
    if (adverts.canShowRewardAd) {
        return adverts.canShowRewardAd(trackEvent);
    }
    ads::AdManager* manager = ads::AdManager::Instance(engine);
    return manager != nullptr && manager->canShowRewardAd(trackEvent);
}

void ShowRewardedVideo(engine::Engine& engine, const std::string& position, std::function<void()> rewarded) {
    const Adverts& adverts = AdvertLinks::Instance(engine).adverts;
    if (adverts.showRewarded) {
        adverts.showRewarded(position, std::move(rewarded));
        return;
    }
    engine.log().Warning("No rewarded video to show at " + position);
}

void ShowInterstitial(engine::Engine& engine, const std::string& position, const std::string& tipPos) {
    const Adverts& adverts = AdvertLinks::Instance(engine).adverts;
    if (adverts.showInterstitial) {
        adverts.showInterstitial(position, tipPos);
    }
}

}  // namespace ui
