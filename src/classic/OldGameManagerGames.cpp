// Starting, resuming and restarting classic games: the scene start's choice between a new
// game, the saved one and a restart asked for; the board set up on the scene's cells; and the
// controls that start a game, load the save or reopen the scene (with the restart's advert).

#include <algorithm>

#include "ads/AdUtils.h"
#include "audio/OldAudioManager.h"
#include "classic/ClassicScene.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "classic/blockBgItem.h"
#include "classic/tileBlockItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "redpacket/RedPacketManager.h"

namespace classic {

// --- scene start -------------------------------------------------------

void OldGameManager::Start() {
    engine::Engine& e = engine();
    if (hooks_.onEnterReal2048) {
        hooks_.onEnterReal2048(e);
    }
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(e)) {
        audio->GetSfx(LiveImages(refs_.soundImages));
        audio->GetMusic(LiveImages(refs_.musicImages));
        audio->PlayMusic("bg3", true);
    }
    SetUpBoard();
    e.inputLayers().Add(engine::InputLayer::Panels, *this, [this] { return PanelShown(); });

    engine::Preferences& prefs = e.prefs();
    if (TakeRestart(prefs)) {
        if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
            tracker->SetScore(0);
        }
        PlayGame();
        if (settings_.openCashRed) {
            if (redpacket::RedPacketManager* red = RedPackets()) {
                red->Show();
            }
        }
    } else if (!HasSavedScore(prefs)) {
        e.log().Debug("重开");
        PlayGame();
    } else {
        e.log().Debug("继续");
        Continue();
    }
}

void OldGameManager::SetUpBoard() {
    std::erase_if(allTileBgList, [](const auto& cell) { return !cell; });
    std::stable_sort(allTileBgList.begin(), allTileBgList.end(), [](const auto& a, const auto& b) {
        return a->gameObject().SiblingIndex() < b->gameObject().SiblingIndex();
    });
    for (int i = 0; i < static_cast<int>(allTileBgList.size()); ++i) {
        if (blockBgItem* cell = allTileBgList[static_cast<std::size_t>(i)].Get()) {
            cell->index = i;
            cell->row = RowOf(i);
            cell->col = ColOf(i);
        }
    }
    UpdateEmptyTile();
}

// --- new game and resume ---------------------------------------------------------------

void OldGameManager::PlayGame() {
    ClearBoard();
    // The unfinished game stays saved until the new one's first move saves over it: until then
    // "Load save" brings it back.
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(engine())) {
        audio->StopMusic();
    }
    StartPlaying();
    CreateItem(true, false);
    CreateItem(true, false);
}

void OldGameManager::Continue() {
    engine::Engine& e = engine();
    const auto tiles = LoadSavedTiles(e);
    if (!tiles) {
        if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
            tracker->SetScore(0);
        }
        PlayGame();
        return;
    }
    ClearBoard();
    for (const SavedTile& tile : *tiles) {
        CreatItem(tile.index, tile.number);
    }
    // The saved score comes back with its tiles.
    if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
        tracker->SetScore(SavedScore(e.prefs()));
    }
    if (audio::OldAudioManager* audio = audio::OldAudioManager::Instance(e)) {
        audio->StopMusic();
    }
    StartPlaying();
    if (!board_.CanMove()) {
        GameOver();  // a saved board that is already stuck ends at once instead of freezing
        Save();
    }
}

void OldGameManager::StartPlaying() {
    ShowPanel(refs_.settingPanel, false);
    ShowPanel(refs_.mainPanel, true);
    State = GameState::Playing;
    moveCount_ = 0;
}

void OldGameManager::ClearBoard() {
    for (const auto& tile : allTile) {
        if (tileBlockItem* view = tile.Get()) {
            engine().Destroy(&view->gameObject());
        }
    }
    allTile.clear();
    board_.Clear();
    engine().routines().StopAll(*this);
    mergedAway_.clear();
    pendingSpawns_ = 0;
    endOfMovePending_ = false;
    for (const auto& cell : allTileBgList) {
        if (blockBgItem* live = cell.Get()) {
            live->currentTile.clear();
        }
    }
    UpdateEmptyTile();
}

// --- the controls that start games -----------------------------------------------------

void OldGameManager::ReloadScene() {
    if (engine::Scene* scene = engine().activeScene()) {
        engine().LoadScene(scene->name());
    }
}

void OldGameManager::HandleBtnPlay_Click() {
    PlayClick();
    engine().log().Debug("开始游戏");
    ShowPanel(refs_.pausePanel, false);
    ShowPanel(refs_.gameOverPanel, false);
    if (ScoreTracker* tracker = ScoreTracker::Instance(engine())) {
        tracker->SetScore(0);
    }
    PlayGame();
}

void OldGameManager::HandleBtncontinue_Click() {
    PlayClick();
    // A finished game is never loaded over the one in play: its save is no game to go on with.
    if (!HasResumableSave(engine().prefs())) {
        ShowNote("NoSave");
        return;
    }
    ShowPanel(refs_.pausePanel, false);
    Continue();
}

void OldGameManager::HandleBtnRestart_Click() {
    PlayClick();
    AskRestart(engine().prefs());
    ReloadScene();
    if (ScoreTracker* tracker = ScoreTracker::Instance(engine())) {
        tracker->SetScore(0);
    }
    ShowRestartAdvert();
}

void OldGameManager::HandleBtnContinue_Click() {
    PlayClick();
    AskRestart(engine().prefs());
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

void OldGameManager::BackToHome() {
    engine().LoadScene(kHomeSceneName);
}

}  // namespace classic
