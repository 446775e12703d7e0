#pragma once
// The controller of the classic scene: runs moves on the board, mirrors them on the
// cells and tiles, spawns, scores, saves after every move that changed the board,
// resumes a saved game, ends the game, and answers the scene's controls (and the back key).
//
// Its pieces, one idea each: the game in play (OldGameManager.cpp); starting, resuming and
// restarting games (OldGameManagerGames.cpp); the panels' controls (OldGameManagerControls.cpp);
// the game in the preferences (StoredGame.h); the tiles on screen (TileViews.h); the game-over
// panel (ClassicGameOver.h); the rules on values alone (Board.h) and the score (ScoreTracker.h).

#include <string>
#include <vector>

#include "classic/Board.h"
#include "classic/ClassicHooks.h"
#include "classic/ClassicSceneRefs.h"
#include "classic/ClassicSettings.h"
#include "classic/StoredGame.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "foundation/SceneSingleton.h"

namespace redpacket {
class RedPacketManager;
}
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace classic {

class blockBgItem;
class tileBlockItem;

enum class GameState { Playing = 0, GameOver = 1, WaitingForMoveToEnd = 2 };

class OldGameManager : public engine::Cloneable<OldGameManager, foundation::SceneSingleton<OldGameManager>> {
public:
    OldGameManager() = default;
    OldGameManager(ClassicSceneRefs refs, ClassicSettings settings, ClassicHooks hooks)
        : refs_(std::move(refs)), settings_(settings), hooks_(std::move(hooks)) {}

    GameState State = GameState::Playing;
    /// A swipe or an arrow key moves the board: the board takes this frame's input (no panel,
    /// dialog or advert is over it) and the game is playing, or a move is under way.
    [[nodiscard]] bool AcceptsMoves() const;
    /// A move the player asks for: one still under way finishes at once, then this one is
    /// played, so quick presses and swipes each make their move.
    void RequestMove(MoveDirection md);
    /// One of the scene's panels is shown: it covers the board (engine/input/InputLayers.h).
    [[nodiscard]] bool PanelShown() const;
    std::vector<engine::Ref<blockBgItem>> allTileBgList;
    std::vector<engine::Ref<blockBgItem>> emptyTileBgList;
    std::vector<engine::Ref<tileBlockItem>> allTile;
    bool canContinueSwipe = false;
    std::string sb;

    // --- rules and games -------------------------------------------------------------
    void Move(MoveDirection md);
    void CreateItem(bool needCreate, bool needRandomDelayTime);
    void CreatItem(int index, int number);
    [[nodiscard]] float ChangeSpeed(int step) const;
    [[nodiscard]] bool CanMove();
    void UpdateEmptyTile();
    void PlayGame();
    void Continue();
    void BackToHome();

    // --- controls ---------------------------------------------------------------
    void HandleBtnPlay_Click();
    void HandleBtncontinue_Click();
    void HandleBtnRestart_Click();
    void HandleBtnContinue_Click();
    void HandleBtnHOME_Click();
    void HandleBtnHome_Click();
    void HandleBtnSetting_Click();
    void HandleBtnBackSetting_Click();
    void HandleBtnMusic_Click();
    void HandleBtnSound_Click();
    void HandleBtnMenu_Click();
    void HandleBtnPause_Click();
    void HandleBtnLeaderboard_Click();
    void HandleBtnAchievement_Click();
    void HandleBtnShare_Click();
    void HandleBtnRate_Click();
    void HandleBtnResume_Click();
    void HandleBtnHelp_Click();
    /// The quit panel's controls: quit the application, or stay.
    void HandleBtnQuit_Click();
    void HandleBtnCancel_Click();
    /// Chinese ↔ English, for every text of the mode.
    void HandleBtnLanguage_Click();
    /// The rating panel: a choice of stars, or later.
    void ChooseStar(int count);
    void HandleBtnRateLater_Click();
    /// The how-to panel's "got it".
    void HandleBtnOk_Click();
    /// Escape (Android's back): closes the panel on top, else pauses the game.
    void Back();

    // --- queries ----------------------------------------------------------------
    [[nodiscard]] const Board& board() const { return board_; }
    [[nodiscard]] const ClassicSettings& settings() const { return settings_; }
    /// Moves that changed the board in the current game.
    [[nodiscard]] int moveCount() const { return moveCount_; }
    /// The score of the game that ended last (the running score is zeroed at game over).
    [[nodiscard]] int finalScore() const { return finalScore_; }
    /// No spawn or end of move is waiting.
    [[nodiscard]] bool idle() const { return pendingSpawns_ == 0 && !endOfMovePending_; }

protected:
    void Start() override;
    /// Sent to the background in play, the game comes back on the pause panel.
    void OnApplicationPause(bool paused) override;

private:
    // The game in play (OldGameManager.cpp).
    void Spawn();
    engine::Routine SpawnAfter(double seconds);
    /// A view for the board's new tile `id` (none: nothing), growing in on its cell.
    void ShowNewTile(TileId id);
    /// The move under way ends now: its animations jump to their end, its spawn lands and its
    /// end of move runs.
    void FinishMove();
    engine::Routine EndOfMoveAfter(double seconds);
    void ResolveMerge(const MergeResult& merge, tileBlockItem* first);
    void EndOfMove();
    void GameOver();
    void Save();
    void ShowPanel(const engine::Ref<engine::GameObject>& panel, bool show);
    /// The red-packet widget; none once the application quits.
    [[nodiscard]] redpacket::RedPacketManager* RedPackets() const;
    [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& panel);
    /// The images of `images` that still exist.
    [[nodiscard]] static std::vector<engine::Image*> LiveImages(
        const std::vector<engine::Ref<engine::Image>>& images);
    // Starting games (OldGameManagerGames.cpp).
    void SetUpBoard();
    void ClearBoard();
    void StartPlaying();
    void ReloadScene();
    /// The interstitial a restart control asks for.
    void ShowRestartAdvert();
    // The panels' controls (OldGameManagerControls.cpp).
    void PlayClick();
    /// The running score into the pause panel's label.
    void WritePauseScore();
    /// Pops the note up with the text of `key`.
    void ShowNote(const std::string& key);

    ClassicSceneRefs refs_;
    ClassicSettings settings_;
    ClassicHooks hooks_;
    Board board_;
    std::vector<engine::Ref<tileBlockItem>> mergedAway_;  // of the move under way, still on screen
    int pendingSpawns_ = 0;
    bool endOfMovePending_ = false;
    int moveCount_ = 0;
    int finalScore_ = 0;
};

}  // namespace classic
