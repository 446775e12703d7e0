// The classic scene's panel controls: the buttons of the pause, settings, how-to, rating and
// quit panels, each with its click sound, the back key, and the pause when the application goes
// to the background. The controls that start games are in OldGameManagerGames.cpp.

#include "audio/OldAudioManager.h"
#include "classic/ClassicTheme.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/PopNote.h"
#include "localization/Localization.h"

namespace classic {

void OldGameManager::PlayClick() {
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->PlaySfx("button", true);
    }
}

// Differs from HandleBtnHOME_Click by more than letter case: that one reloads the scene, this one
// just opens the quit panel.
void OldGameManager::HandleBtnHome_Click() {
    PlayClick();
    engine().log().Debug("房子键");
    ShowPanel(refs_.quitPanel, true);  // quitting asks first
}

void OldGameManager::HandleBtnQuit_Click() {
    PlayClick();
    engine().RequestQuit();
}

void OldGameManager::HandleBtnCancel_Click() {
    PlayClick();
    ShowPanel(refs_.quitPanel, false);
}

void OldGameManager::HandleBtnSetting_Click() {
    PlayClick();
    engine().log().Debug("我是设置 ");
    // The panel covers the red packet, as every panel does, until it closes by any way.
    ShowPanel(refs_.settingPanel, true);
}

void OldGameManager::HandleBtnBackSetting_Click() {
    PlayClick();
    ShowPanel(refs_.settingPanel, false);
}

// Passes the same images that Start gives to GetMusic, less those destroyed since.
void OldGameManager::HandleBtnMusic_Click() {
    PlayClick();
    engine().log().Debug("音乐按钮");
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->SwitchMusicVolume(LiveImages(refs_.musicImages));
    }
}

void OldGameManager::HandleBtnSound_Click() {
    PlayClick();
    engine().log().Debug("声音按钮");
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->SwitchSfxVolume(LiveImages(refs_.soundImages));
    }
}

// A toggle with two targets: from a Chinese language it goes to English, from any other to
// Simplified Chinese. A third language therefore becomes Chinese on the first press and English on
// the second.
void OldGameManager::HandleBtnLanguage_Click() {
    PlayClick();
    localization::Localization& sheets = localization::Localization::Instance(engine());
    sheets.ResetLanguage(localization::IsChinese(sheets.CurrentLanguage())
                             ? localization::LanguageEnum::English
                             : localization::LanguageEnum::ChineseSimplified);
}

// Refreshes the score label but does not open the pause panel; Back activates the panel itself
// before it gets here through HandleBtnPause_Click.
void OldGameManager::HandleBtnMenu_Click() {
    PlayClick();
    WritePauseScore();
}

void OldGameManager::WritePauseScore() {
    if (engine::Text* label = refs_.pauseScore.Get()) {
        const ScoreTracker* tracker = ScoreTracker::Instance(engine());
        label->text = std::to_string(tracker != nullptr ? tracker->Score() : 0);
    }
}

// The click sound comes from HandleBtnMenu_Click, so a PlayClick here would play it twice.
void OldGameManager::HandleBtnPause_Click() {
    HandleBtnMenu_Click();
}

void OldGameManager::HandleBtnLeaderboard_Click() {
    PlayClick();
    engine().log().Debug("我是排行榜");
    ShowNote("ComingSoon");
}

void OldGameManager::HandleBtnAchievement_Click() {
    PlayClick();
    ShowNote("ComingSoon");
}

void OldGameManager::HandleBtnShare_Click() {
    PlayClick();
    ShowNote("ComingSoon");
}

void OldGameManager::HandleBtnRate_Click() {
    PlayClick();
    ShowPanel(refs_.ratingPanel, true);
}

// The first count stars are drawn full and the rest faded: a count of 3 lights indexes 0, 1 and 2
// and dims the others to 0.35. Three stars do not pass the test below; four do. The panel closes
// and the thanks appear whatever the choice.
void OldGameManager::ChooseStar(int count) {
    PlayClick();
    for (std::size_t i = 0; i < refs_.ratingStars.size(); ++i) {
        if (engine::Image* star = refs_.ratingStars[i].Get()) {
            star->color.a = static_cast<int>(i) < count ? 1.0f : 0.35f;
        }
    }
    if (count > 3) {
        engine().log().Info("Rate: store page");  // a desktop has no store to open
    }
    ShowPanel(refs_.ratingPanel, false);
    ShowNote("RateThanks");
}

void OldGameManager::HandleBtnRateLater_Click() {
    PlayClick();
    ShowPanel(refs_.ratingPanel, false);
}

// Just the click: hiding the pause panel is left to the caller, as Back does before calling this.
void OldGameManager::HandleBtnResume_Click() {
    PlayClick();
}

void OldGameManager::HandleBtnHelp_Click() {
    PlayClick();
    ShowPanel(refs_.howToPanel, true);
}

void OldGameManager::HandleBtnOk_Click() {
    PlayClick();
    ShowPanel(refs_.howToPanel, false);
}

// Acts on the way out, so the panel is already up when the player returns; a call with paused
// false changes nothing. A panel that is already shown, game over included, keeps the pause panel
// from opening on top. WritePauseScore is called directly, because HandleBtnPause_Click would also
// play a click.
void OldGameManager::OnApplicationPause(bool paused) {
    if (paused && (State == GameState::Playing || State == GameState::WaitingForMoveToEnd) && !PanelShown()) {
        ShowPanel(refs_.pausePanel, true);
        WritePauseScore();
    }
}

// Closes one panel per call, through that panel's own button handler so the click sounds as well.
// With the rating panel over the settings, the first press closes the rating, the second the
// settings, and the third opens the pause panel. With no panel open, a press during a move's
// animation or after game over does nothing.
void OldGameManager::Back() {
    // The panel on top goes first: the dialogs over the settings, then the settings and the pause panel.
    if (Shown(refs_.quitPanel)) {
        HandleBtnCancel_Click();
    } else if (Shown(refs_.ratingPanel)) {
        HandleBtnRateLater_Click();
    } else if (Shown(refs_.howToPanel)) {
        HandleBtnOk_Click();
    } else if (Shown(refs_.settingPanel)) {
        HandleBtnBackSetting_Click();
    } else if (Shown(refs_.pausePanel)) {
        ShowPanel(refs_.pausePanel, false);
        HandleBtnResume_Click();
    } else if (State == GameState::Playing && !Shown(refs_.gameOverPanel)) {
        ShowPanel(refs_.pausePanel, true);
        HandleBtnPause_Click();
    }
}

// Without a note object nothing happens; without its label the note still pops up, with its text
// unchanged. The key and sheet are set before Refresh, so the right text is in place when the note
// appears.
void OldGameManager::ShowNote(const std::string& key) {
    engine::GameObject* note = refs_.note.Get();
    if (note == nullptr) {
        return;
    }
    if (localization::LocalizationLable* text = refs_.noteText.Get()) {
        text->key = key;
        text->sheetIndex = kClassicSheet;
        text->Refresh();
    }
    engine::PopNote(engine().tweens(), *note, *note);
}

}  // namespace classic
