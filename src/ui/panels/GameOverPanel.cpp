#include "ui/panels/GameOverPanel.h"

#include <string>

#include "ads/AdListeners.h"
#include "ads/AdUtils.h"
#include "audio/AudioManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PopNote.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"

namespace ui {

namespace {
constexpr float kRibbonTilt = 8;  // degrees either way of its swing
constexpr float kVideoReloadSeconds = 1;
}  // namespace

void GameOverPanel::Refresh() {
    core::GameDataManager& data = *core::GameDataManager::Instance(engine());
    if (engine::Text* score = m_Score.Get()) {
        score->text = std::to_string(PlayScore(engine()));
    }
    if (engine::Text* best = m_MaxScore.Get()) {
        best->text = std::to_string(data.m_MaxScore);
    }
    if (redpacket::RedHit* red = m_Red.Get()) {
        red->gameObject().SetActive(data.MeetBuyCondition());
    }
    if (!counter_.running()) {
        ResetCounts();
        ShowMoney();  // the real balance, also before any count-up
    }
    if (SettingBtns* settings = m_SettingBtns.Get()) {
        settings->Refresh(!UIState());
    }
}

void GameOverPanel::ResetCounts() {
    m_moneyNum = core::GameDataManager::Instance(engine())->m_Money;
    m_getMoneyNum = PlayGameCoins(engine());
    if (engine::Text* got = m_GetMoney.Get()) {
        got->text = "+" + std::to_string(m_getMoneyNum);
    }
}

void GameOverPanel::Open(std::function<void()> callBack, float dealy) {
    Refresh();
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
    TitleShow();
    ShowNewBest();
    if (!PlayStoreHint()) {
        PulseCaptions();  // the captions draw the eye while the store has nothing new
    }
    PlaceWatchBtn({0, 0, 0});
    // The game's coins can be doubled by a video when there are any.
    engine::SetShown(m_DoubleMoney, PlayGameCoins(engine()) > 0 && CanShowRewardAd(engine()));
}

void GameOverPanel::PulseCaptions() {
    if (core::TextTweener* share = m_Share.Get()) {
        share->Show(5, 1);
    }
    if (core::TextTweener* restart = m_Restart.Get()) {
        restart->Show(-1, 10);
    }
}

void GameOverPanel::ShowNewBest() {
    engine::GameObject* ribbon = m_NewBest.Get();
    if (ribbon == nullptr) {
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(*ribbon);
    const bool newBest = core::GameDataManager::Instance(engine())->m_NewBest;
    ribbon->SetActive(newBest);
    if (!newBest) {
        return;
    }
    // Once the screen has opened: a pop past full size, then a slow swing that lasts while it is up.
    ribbon->transform.localScale = {0, 0, 1};
    ribbon->transform.localEulerAngles = {0, 0, kRibbonTilt};
    tweens.ScaleLocal(*ribbon, 1.f, 0.45f)->SetDelay(0.35f)->SetEase(engine::Ease::OutBack);
    tweens.RotateLocal(*ribbon, {0, 0, -kRibbonTilt}, 0.9f)
        ->SetDelay(0.8f)
        ->SetEase(engine::Ease::InOutQuad)
        ->SetLoops(-1, engine::LoopType::Yoyo);
    engine().routines().Start(*this, engine::CallAfter(0.35f, [this] {
        if (audio::AudioManager* sound = audio::AudioManager::Instance(engine())) {
            sound->PlayNewBestAudio();
        }
    }));
}

void GameOverPanel::TitleShow() {
    if (engine::Text* title = m_Title.Get()) {
        engine().tweens().Fade(*title, 1.f, 0.3f);
    }
}

void GameOverPanel::Close(std::function<void()> callBack, float dealy) {
    if (core::TextTweener* share = m_Share.Get()) {
        share->Stop();
    }
    if (core::TextTweener* restart = m_Restart.Get()) {
        restart->Stop();
    }
    CoinPanel::Close(std::move(callBack), dealy);
    engine::SetShown(m_DoubleMoney, false);
}

void GameOverPanel::OnClickGameOverDoubleMoney() {
    engine::SetShown(m_DoubleMoney, false);
    // The coins double once the video has granted its reward; without a video nothing happens.
    auto listener = ads::AdShowListener::Create(engine(), this);
    listener->onCloseListener = [engine = &engine()](const std::string&) {
        GameManager::Instance(*engine)->DoubleMoney();
    };
    // Closed before its end: the player is told why nothing doubled, and may try again.
    listener->onDissmissListener += [this](const std::string&) {
        if (engine::GameObject* tip = m_DoubleTip.Get()) {
            engine::PopNote(engine().tweens(), *tip, *tip);
        }
        // The control comes back once the next video has had a moment to load.
        engine().routines().Start(*this, engine::CallAfter(kVideoReloadSeconds, [this] {
            if (UIState()) {
                engine::SetShown(m_DoubleMoney, CanShowRewardAd(engine()));
            }
        }));
    };
    ads::AdUtils::ShowAD(engine(), std::move(listener), "DoubleMoney", false);
}

void GameOverPanel::NumAnim(bool isDouble, int num) {
    m_isPlayingNumAnim = isDouble ? 2 : 1;
    m_addMoney = num;
    counter_.Stop();
    counter_.Start(num, [this] {
        if (!StepMoney()) {
            return false;
        }
        // This game's coins count up with the total, but never past what the game has won.
        if (m_isPlayingNumAnim == 2 && m_getMoneyNum < PlayGameCoins(engine())) {
            ++m_getMoneyNum;
            if (engine::Text* got = m_GetMoney.Get()) {
                got->text = "+" + std::to_string(m_getMoneyNum);
            }
        }
        return true;
    });
}

void GameOverPanel::Update() {
    if (engine().input().primaryPressed() && m_isPlayingNumAnim != 0) {
        m_isPlayingNumAnim = 0;
        counter_.Stop();
        // The counts start again from the true values; the total keeps what it reached.
        ResetCounts();
    }
    counter_.Tick(engine().time().deltaTime);
}

}  // namespace ui
