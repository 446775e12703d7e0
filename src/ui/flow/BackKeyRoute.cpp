/*
 * Reads the panel registry from the most to the least pressing case and returns at the first
 * match: a running animation, an unfolded settings menu, an open panel, then home or the bare
 * game.
 */
#include "ui/flow/BackKeyRoute.h"

#include "ui/panels/CoinPanel.h"
#include "ui/panels/GameUIManager.h"
#include "ui/settings/SettingBtns.h"

namespace ui {

BackRoute RouteBack(GameUIManager& panels) {
    if (panels.AnyPanelAnimating()) {
        return {};
    }
    using Slot = engine::Ref<GameShow> GameUIManager::*;
    auto open = [&panels](Slot slot) { return GameUIManager::IsOpen(panels.*slot); };
    for (const Slot slot : {&GameUIManager::m_Home, &GameUIManager::m_GameOver}) {
        // The slot is typed GameShow, so the cast reaches the CoinPanel part that holds the
        // settings; an empty slot gives null and is skipped.
        if (auto* screen = dynamic_cast<CoinPanel*>((panels.*slot).Get()); screen != nullptr && open(slot)) {
            if (SettingBtns* settings = screen->m_SettingBtns.Get();
                settings != nullptr && settings->OpenSetting()) {
                return {BackStep::FoldSettings, settings};
            }
        }
    }
    // The panel drawn on top first.
    const std::pair<Slot, BackStep> topFirst[] = {
        {&GameUIManager::m_gameOverWatch, BackStep::CloseWatch},
        {&GameUIManager::m_Grade, BackStep::CloseGrade},
        {&GameUIManager::m_Store, BackStep::CloseStore},
        {&GameUIManager::m_Achievement, BackStep::AchievementGoesOn},
        {&GameUIManager::m_Pause, BackStep::Resume},
        {&GameUIManager::m_Continue, BackStep::DeclineOffer},
        {&GameUIManager::m_GameOver, BackStep::HomeFromGameOver},
    };
    // Order decides: with the store open over game over, this press gives CloseStore and the next,
    // once the store has closed, HomeFromGameOver.
    for (const auto& [slot, step] : topFirst) {
        if (open(slot)) {
            return {step};
        }
    }
    return {open(&GameUIManager::m_Home) ? BackStep::Nothing : BackStep::Pause};
}

}  // namespace ui
