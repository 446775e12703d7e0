#pragma once
// The small panels: pause (score and three controls), achievement notice, loading cover and
// the coin-video wait panel.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "ui/panels/GameShow.h"

namespace ui {

class PausePanel : public engine::Cloneable<PausePanel, GameShow> {
public:
    engine::Ref<engine::Text> m_ScoreText;
    void Refresh() override;
    void Home();
    void Restart();
    void Continue();
};

class AchievementPanel : public engine::Cloneable<AchievementPanel, GameShow> {
public:
    engine::Ref<engine::Text> m_textTip;
    void SetText(const std::string& txt);
    void Continue();
};

/// Covers the screen for m_ShowTime seconds; the board's play work rests meanwhile.
class LoadingPanel : public engine::Cloneable<LoadingPanel, GameShow> {
public:
    float m_ShowTime = 1.5f;
    using GameShow::Show;
    void Show(std::function<void()> callBack, float dealy);
    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;

private:
    engine::Routine CloseLater(std::function<void()> callBack);
    engine::RoutineHandle closing_;
};

/// Waits for a coin video to become available; its close control appears after 3 s.
class GameOverWatch : public engine::Cloneable<GameOverWatch, GameShow> {
public:
    engine::Ref<engine::GameObject> m_close;
    engine::Ref<engine::Text> m_fetchTip;
    engine::Ref<engine::GameObject> m_loading;
    engine::Ref<engine::GameObject> m_chrysanthemum;
    engine::TweenPtr loadingTweener;
    engine::Ease ease = engine::Ease::Linear;
    bool m_bfetch = false;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void OnClickCloseWatch();

private:
    engine::Routine ShowCloseLater();
    engine::Routine WatchForVideo();
    void StopRoutines();
    engine::RoutineHandle closeButton_;
    engine::RoutineHandle watch_;
};

}  // namespace ui
