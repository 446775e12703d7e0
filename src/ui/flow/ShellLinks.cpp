/*
 * Forwards each call to a singleton that is looked up anew, so no pointer is kept here between
 * calls. The play-controller functions use the instance without a null check and so need one to
 * exist; the ad query answers false without a manager.
 */
#include "ui/flow/ShellLinks.h"

#include "ads/AdManager.h"
#include "config/GameConfig.h"
#include "core/playloop/GamePlayManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace ui {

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

bool CanShowRewardAd(engine::Engine& engine) {
    ads::AdManager* manager = ads::AdManager::Instance(engine);
    return manager != nullptr && manager->canShowRewardAd(true);
}

}  // namespace ui
