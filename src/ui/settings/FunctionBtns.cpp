#include "ui/settings/FunctionBtns.h"

#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "ui/flow/GameManager.h"
#include "ui/localization/Localization.h"

namespace ui {

void FunctionBtns::Refresh() {
    if (engine::Image* icon = m_ShakeIcon.Get()) {
        const std::string& name =
            core::GameDataManager::Instance(engine())->m_PhoneShake ? m_ShakeOn : m_ShakeOff;
        const std::string sprite = core::ConfigeManagerByNewGame::Instance(engine())->GetSpriteByName(name);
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

void FunctionBtns::SwitchLanguage(engine::Engine& engine) {
    Localization& localization = Localization::Instance(engine);
    const bool english = localization.CurrentLanguage() == LanguageEnum::English;
    localization.ResetLanguage(english ? LanguageEnum::ChineseSimplified : LanguageEnum::English);
}

}  // namespace ui
