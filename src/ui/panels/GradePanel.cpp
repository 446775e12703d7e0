/*
 * Keeps the chosen number of stars, redraws the row from it and passes it to GameManager, while
 * closing goes through GameUIManager.
 */
#include "ui/panels/GradePanel.h"

#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/GameUIManager.h"

namespace ui {

void GradePanel::Init() {
    GameShow::Init();
    m_StarCount = 5;
    ShowStars();
}

void GradePanel::ChooseStar(int count) {
    m_StarCount = count;
    ShowStars();
    GameManager::Instance(engine())->GradeGame(m_StarCount);
}

void GradePanel::GradeIt() {
    GameManager::Instance(engine())->GradeGame(m_StarCount);
}

void GradePanel::GradeLater() {
    GameUIManager::Instance(engine())->CloseGradlePanel(nullptr, 0);
}

void GradePanel::ShowStars() {
    core::ConfigeManagerByNewGame& skins = *core::ConfigeManagerByNewGame::Instance(engine());
    // Stars light up in list order: with m_StarCount = 3, indices 0 to 2 take m_Enable and 3 and 4
    // take m_Disable. A picture the skin lacks comes back empty, and the star keeps its old one.
    for (std::size_t i = 0; i < m_Stars.size(); ++i) {
        if (engine::Image* star = m_Stars[i].Get()) {
            const std::string sprite =
                skins.GetSpriteByName(static_cast<int>(i) < m_StarCount ? m_Enable : m_Disable);
            if (!sprite.empty()) {
                star->sprite = sprite;
            }
        }
    }
}

}  // namespace ui
