// The classic scene's controls: the buttons of the main, pause, settings and game-over
// panels, each with its click sound.

#include "ads/AdUtils.h"
#include "audio/OldAudioManager.h"
#include "classic/ClassicScene.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "redpacket/RedPacketManager.h"

namespace classic {

void OldGameManager::PlayClick() {
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->PlaySfx("button", true);
    }
}

void OldGameManager::ReloadScene() {
    if (engine::Scene* scene = engine().activeScene()) {
        engine().LoadScene(scene->name());
    }
}

void OldGameManager::HandleBtnPlay_Click() {
    PlayClick();
    engine().log().Info("开始游戏");
    ShowPanel(refs_.pausePanel, false);
    ShowPanel(refs_.gameOverPanel, false);
    if (ScoreTracker* tracker = ScoreTracker::Instance(engine())) {
        tracker->SetScore(0);
    }
    PlayGame();
}

void OldGameManager::HandleBtncontinue_Click() {
    PlayClick();
    ShowPanel(refs_.pausePanel, false);
    Continue();
}

void OldGameManager::HandleBtnRestart_Click() {
    PlayClick();
    engine().prefs().SetInt(kRestartKey, 1);
    ReloadScene();
    if (ScoreTracker* tracker = ScoreTracker::Instance(engine())) {
        tracker->SetScore(0);
    }
    ShowRestartAdvert();
}

void OldGameManager::HandleBtnContinue_Click() {
    PlayClick();
    engine().prefs().SetInt(kRestartKey, 1);
    ReloadScene();
    ShowRestartAdvert();
}

void OldGameManager::ShowRestartAdvert() {
    // Nobody listens: the scene it was asked from is being replaced.
    ads::AdUtils::ShowAD(engine(), nullptr, "Restart", true);
}

void OldGameManager::HandleBtnHOME_Click() {
    PlayClick();
    ReloadScene();
}

void OldGameManager::HandleBtnHome_Click() {
    PlayClick();
    engine().log().Info("房子键");
    engine().RequestQuit();
}

void OldGameManager::HandleBtnSetting_Click() {
    PlayClick();
    engine().log().Info("我是设置 ");
    ShowPanel(refs_.settingPanel, true);
    if (redpacket::RedPacketManager* red = RedPackets()) {
        red->Hide();
    }
}

void OldGameManager::HandleBtnBackSetting_Click() {
    PlayClick();
    ShowPanel(refs_.settingPanel, false);
    if (redpacket::RedPacketManager* red = RedPackets()) {
        red->Show();
    }
}

void OldGameManager::HandleBtnMusic_Click() {
    PlayClick();
    engine().log().Info("音乐按钮");
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->SwitchMusicVolume(LiveImages(refs_.musicImages));
    }
}

void OldGameManager::HandleBtnSound_Click() {
    PlayClick();
    engine().log().Info("声音按钮");
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->SwitchSfxVolume(LiveImages(refs_.soundImages));
    }
}

void OldGameManager::HandleBtnMenu_Click() {
    PlayClick();
    if (engine::Text* label = refs_.pauseScore.Get()) {
        const ScoreTracker* tracker = ScoreTracker::Instance(engine());
        label->text = std::to_string(tracker != nullptr ? tracker->Score() : 0);
    }
}

void OldGameManager::HandleBtnPause_Click() {
    HandleBtnMenu_Click();
}

void OldGameManager::HandleBtnLeaderboard_Click() {
    PlayClick();
    engine().log().Info("我是排行榜");
}

void OldGameManager::HandleBtnAchievement_Click() {
    PlayClick();
}
void OldGameManager::HandleBtnShare_Click() {
    PlayClick();
}
void OldGameManager::HandleBtnRate_Click() {
    PlayClick();
}
void OldGameManager::HandleBtnResume_Click() {
    PlayClick();
}
void OldGameManager::HandleBtnHelp_Click() {
    PlayClick();
}

void OldGameManager::BackToHome() {
    engine().LoadScene(kHomeSceneName);
}

}  // namespace classic
