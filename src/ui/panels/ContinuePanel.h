#pragma once
// The offer to continue a full board: a bar counts down; when it runs out the game ends.

#include "engine/core/GameObject.h"
#include "ui/panels/GameShow.h"

namespace ui {

class ContinuePanel : public engine::Cloneable<ContinuePanel, GameShow> {
public:
    static constexpr float BottumPosY = -300;

    engine::Ref<engine::GameObject> m_TimerImage;
    engine::Ref<engine::GameObject> m_ReturnTimeImage;
    float m_WaitTime = 5;
    float m_ReturnTime = 2;
    float m_Timer = 0;
    bool m_ShowTimer = false;

    void Refresh() override;
    void Close(std::function<void()> callBack, float dealy) override;
    void TimerState(bool state) { m_ShowTimer = state; }

protected:
    void Update() override;
};

}  // namespace ui
