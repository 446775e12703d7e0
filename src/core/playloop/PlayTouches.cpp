// The player's touches on the play screen: where a touch falls (play area, column), the
// press that moves the preview, and the release that shoots, in play and in the tutorial.

#include <algorithm>
#include <cmath>

#include "core/board/BoardGeometry.h"
#include "core/nextvalue/Next.h"
#include "core/nextvalue/TextTweener.h"
#include "core/playloop/GamePlayManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace core {

engine::Vec2 GamePlayManager::TouchPoint() const {
    const engine::Input& input = engine().input();
    return input.ClampToScreen(input.pointerPosition());
}

bool GamePlayManager::InPlayArea(engine::Vec2 screen) const {
    return engine().input().ScreenToViewport(screen).y <= kPlayAreaTop;
}

int GamePlayManager::TouchColumn(engine::Vec2 screen) const {
    // In the board's own units (the board may be drawn larger than the canvas units).
    const engine::GameObject* board = m_ContentRoot.Get() != nullptr ? m_ContentRoot.Get() : m_Canvas.Get();
    const float x =
        board != nullptr ? board->ScreenToLocal(screen).x : screen.x - engine().input().screenSize().x / 2;
    // Clamped before the conversion: any point left of the board is column 0, right of it 4.
    const float shifted = std::clamp(std::isfinite(x) ? x + kTouchOffset : 0.f, 0.f, 10000.f);
    return std::min(static_cast<int>(shifted) / kTouchColumnWidth, kColumnCount - 1);
}

bool GamePlayManager::BeginPress() {
    if (!engine().input().primaryPressed() || !InPlayArea(TouchPoint())) {
        return false;
    }
    m_Press = true;
    if (Next* next = m_Next.Get()) {
        next->Init(TouchColumn(TouchPoint()), next->Value());
    }
    return true;
}

void GamePlayManager::ShotInput(bool fromStartPrompt) {
    m_CombineOneTimes = 0;
    const engine::Input& input = engine().input();
    Next* next = m_Next.Get();
    if (!BeginPress() && input.primaryHeld() && m_Press && next != nullptr) {
        const int column = TouchColumn(TouchPoint());
        if (column != next->Index()) {
            next->Init(column, next->Value());
        }
    }
    if (input.primaryReleased() && m_Press) {
        const int column = TouchColumn(TouchPoint());
        const int value = next != nullptr ? next->Value() : NextValue();
        if (fromStartPrompt) {
            if (TextTweener* prompt = m_TextTweener.Get()) {
                prompt->Stop();
                prompt->Hide();
            }
            LevelUpTween();
        }
        Selected(column, value);
        m_Press = false;
    }
}

void GamePlayManager::CourseHandle() {
    m_CombineOneTimes = 0;
    if (BeginPress()) {
        Flow().StopCourse();
    }
    if (engine().input().primaryReleased() && m_Press) {
        // The tutorial brick always goes into the centre column.
        const Next* next = m_Next.Get();
        Selected(2, next != nullptr ? next->Value() : 2);
        Flow().CompleteCourse();
        m_Press = false;
        ChangeState(GameState::Handle);
    }
}

}  // namespace core
