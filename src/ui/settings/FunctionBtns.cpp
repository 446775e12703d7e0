/*
 * Flips the vibration and language settings and keeps the vibration icon in step. No copy of the
 * setting is held here: Refresh and Vibration both read m_PhoneShake from the game data. Vibration
 * asks the flow controller for the change and then calls Refresh, so that order matters.
 */
#include "ui/settings/FunctionBtns.h"

#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "localization/Localization.h"
#include "ui/flow/GameManager.h"

namespace ui {

void FunctionBtns::Refresh() {
    if (engine::Image* icon = m_ShakeIcon.Get()) {
        const std::string& name =
            core::GameDataManager::Instance(engine())->m_PhoneShake ? m_ShakeOn : m_ShakeOff;
        const std::string sprite = core::ConfigeManagerByNewGame::Instance(engine())->GetSpriteByName(name);
        // With no picture found for the name, the icon keeps the one it has.
        if (!sprite.empty()) {
            icon->sprite = sprite;
        }
    }
}

void FunctionBtns::Vibration() {
    GameManager& flow = *GameManager::Instance(engine());
    if (core::GameDataManager::Instance(engine())->m_PhoneShake) {
        flow.GameNOPhoneShake();
    } else {
        flow.GamePhoneShake();
    }
    Refresh();
}

// A current language that is not Chinese switches to Simplified Chinese, not just English.
void FunctionBtns::SwitchLanguage(engine::Engine& engine) {
    localization::Localization& sheets = localization::Localization::Instance(engine);
    sheets.ResetLanguage(localization::IsChinese(sheets.CurrentLanguage())
                             ? localization::LanguageEnum::English
                             : localization::LanguageEnum::ChineseSimplified);
}

}  // namespace ui
