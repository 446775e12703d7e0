/*
 * Drives four small panels on top of GameShow's open and close. The pause and achievement panels
 * only write text and pass their button clicks to GameManager. LoadingPanel also switches the
 * board's play off while it covers the screen, and Show chains Open, a timed wait and Close.
 * GameOverWatch keeps a spinning tween and two routines alive between its Open and Close, so Close
 * has to end what Open started.
 */
#include "ui/panels/SmallPanels.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "localization/Localization.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"
#include "ui/panels/GameUIManager.h"

namespace ui {

// --- pause --------------------------------------------------------------------------------

void PausePanel::Refresh() {
    // The text reference may be unset; the score is then skipped and the panel still works.
    if (engine::Text* score = m_ScoreText.Get()) {
        score->text = std::to_string(PlayScore(engine()));
    }
}

void PausePanel::Home() {
    GameManager::Instance(engine())->PuaseHome();
}
void PausePanel::Restart() {
    GameManager::Instance(engine())->GameRestart();
}
void PausePanel::Continue() {
    GameManager::Instance(engine())->PauseContinue();
}

// --- achievement --------------------------------------------------------------------------

void AchievementPanel::SetText(const std::string& txt) {
    if (engine::Text* tip = m_textTip.Get()) {
        tip->text = txt;
    }
}

void AchievementPanel::Continue() {
    GameManager::Instance(engine())->AchievementContinue();
}

// --- loading cover ------------------------------------------------------------------------

void LoadingPanel::Open(std::function<void()> callBack, float dealy) {
    // Play is switched off before the cover starts to open, and in Close it is switched on before
    // the cover starts to leave, so play does not wait for the closing callback.
    SetPlayEnabled(engine(), false);
    GameShow::Open(std::move(callBack), dealy);
}

void LoadingPanel::Close(std::function<void()> callBack, float dealy) {
    SetPlayEnabled(engine(), true);
    GameShow::Close(std::move(callBack), dealy);
}

// A second Show while the first is still waiting stops the first routine, so the full m_ShowTime
// starts again and only the latest callback runs. Both delays passed on are 0.
void LoadingPanel::Show(std::function<void()> callBack, float /*dealy*/) {
    Open(nullptr, 0);
    engine().routines().Stop(closing_);
    closing_ = engine().routines().Start(*this, CloseLater(std::move(callBack)));
}

// The callback is taken by value because the coroutine keeps it across the wait, long after Show
// has returned.
engine::Routine LoadingPanel::CloseLater(std::function<void()> callBack) {
    co_await engine::Wait(m_ShowTime);
    Close(std::move(callBack), 0);
}

// --- coin-video wait panel ----------------------------------------------------------------

void GameOverWatch::Open(std::function<void()> /*callBack*/, float /*dealy*/) {
    // Away from the home and game-over screens the call does nothing at all. The callback is
    // ignored in either case, so callers cannot wait on it.
    if (!GameUIManager::Instance(engine())->IsHomeOrGmaeOver()) {
        return;
    }
    Refresh();
    m_Dealy = 0;
    FadeIn(nullptr);
    if (engine::GameObject* spinner = m_chrysanthemum.Get()) {
        // An earlier spin is ended first, or two tweens would turn the same object.
        if (loadingTweener) {
            loadingTweener->Kill();
        }
        // Starting from zero, one turn of 360 degrees in 2 s ends at the angle it began with, so
        // the repeats join without a jump.
        spinner->transform.localEulerAngles = {};
        loadingTweener =
            engine().tweens().RotateLocal(*spinner, {0, 0, -360}, 2.f)->SetEase(ease)->SetLoops(-1);
    }
    if (engine::GameObject* loading = m_loading.Get()) {
        loading->SetActive(true);
    }
    // An earlier opening may have left the close control showing, so it is hidden again until
    // ShowCloseLater brings it back.
    if (engine::GameObject* close = m_close.Get()) {
        close->SetActive(false);
    }
    m_bfetch = true;
    if (engine::Text* tip = m_fetchTip.Get()) {
        tip->text = localization::Localization::Instance(engine()).GetLable("WATCHTIP", 0);
    }
    // Old routines go first: reopened 2 s after the last opening, the old timer would show the
    // close control after 1 s instead of 3.
    StopRoutines();
    closeButton_ = engine().routines().Start(*this, ShowCloseLater());
    watch_ = engine().routines().Start(*this, WatchForVideo());
}

void GameOverWatch::Close(std::function<void()> /*callBack*/, float /*dealy*/) {
    if (loadingTweener) {
        // The pointer is dropped along with the tween, so the next Open does not kill it again.
        loadingTweener->Kill();
        loadingTweener.reset();
    }
    StopRoutines();
    m_Dealy = 0;
    FadeOut(nullptr);
}

void GameOverWatch::OnClickCloseWatch() {
    GameUIManager::Instance(engine())->CloseGameOverWatch(nullptr, 0);
}

void GameOverWatch::StopRoutines() {
    engine().routines().Stop(closeButton_);
    engine().routines().Stop(watch_);
}

engine::Routine GameOverWatch::ShowCloseLater() {
    co_await engine::Wait(3);
    if (engine::GameObject* close = m_close.Get()) {
        close->SetActive(true);
    }
}

engine::Routine GameOverWatch::WatchForVideo() {
    // The loop has no end of its own; it checks once per frame until StopRoutines stops it.
    while (true) {
        if (m_bfetch && CanShowRewardAd(engine())) {
            m_bfetch = false;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace ui
