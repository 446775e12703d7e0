#include "ui/flow/ShellLinks.h"

#include "ads/AdManager.h"
#include "config/GameConfig.h"
#include "core/playloop/GamePlayManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "redpacket/RedPacketManager.h"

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

void ShowRedPacket(engine::Engine& engine) {
    if (auto* redPackets = redpacket::RedPacketManager::Instance(engine)) {
        redPackets->Show();
    }
}

bool PlaceRedPacketButtons(engine::Engine& engine, engine::Vec3 world, std::optional<float> scale) {
    engine::GameObject* layer = engine.FindWithTag("RedCanvas");
    bool placed = false;
    for (const char* path : {"RedPacket/Parent/GetAD", "RedPacket/Parent/GetCash"}) {
        if (engine::GameObject* button = layer != nullptr ? layer->Find(path) : nullptr) {
            button->SetWorldPosition(world);
            if (scale) {
                button->transform.localScale = {*scale, *scale, *scale};
            }
            placed = true;
        }
    }
    return placed;
}

void HideRedPacket(engine::Engine& engine) {
    if (auto* redPackets = redpacket::RedPacketManager::Instance(engine)) {
        redPackets->Hide();
    }
}

}  // namespace ui
