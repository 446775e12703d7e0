#pragma once
// The shooter's play controller: owns the board (five column lists of bricks), runs the play
// state machine every frame, reads the player's touches, shoots bricks, lets the board
// descend, runs the resolution passes and decides when the board has reached the bottom.
//
// Its pieces, one idea each: the loop, the shot and the flow's operations
// (GamePlayManager.cpp); the descent's arithmetic (Descent.h); the end of a board, continue
// or game over (BoardEnd.cpp); the board kept in the progress store (StoredBoard.cpp); the
// player's touches (PlayTouches.cpp); the resolution pass (core/merge/ResolutionPass.cpp),
// what merges report beyond the board (core/merge/MergeReports.h, Milestones.h) and the board
// coin (core/coins/BoardCoin.cpp).
//
// The flow controller connects itself with SetGameFlow; without it HeadlessGameFlow plays the
// game to its end and records it, so the shooter runs alone (tests, benchmarks).

#include <map>
#include <memory>
#include <vector>

#include "core/merge/MergeReports.h"
#include "core/playloop/GameFlow.h"
#include "core/playloop/GameState.h"
#include "core/progress/BoardSnapshot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/SceneSingleton.h"
#include "foundation/UpdatePriority.h"

namespace engine {
class Text;
}

namespace core {

class Brick;
class GameDataManager;
class LevelUpBanner;
class MoneyManager;
class Next;
class TextTweener;

class GamePlayManager
    : public engine::Cloneable<GamePlayManager, foundation::SceneSingleton<GamePlayManager>> {
public:
    // --- tuning (scene settings; the scene reads "Json/Shooter/PlaySettings") -------------
    /// The largest value a brick shows as a number: 8192, the last value with a colour, a
    /// milestone and a speed level; a merge past it is the over-limit merge.
    int m_MaxValue = 8192;
    /// Score of an over-limit merge, above the 16384 it would otherwise give.
    int m_MaxValueScore = 20000;
    /// Merges needed before a board coin is offered.
    int m_GiveMoneyForCombineTimes = 15;
    /// A touch starts a shot only below this fraction of the screen height.
    static constexpr float kPlayAreaTop = 0.8f;
    /// Touch columns are 101 units wide, centred like the board.
    static constexpr float kTouchOffset = 252.5f;
    static constexpr int kTouchColumnWidth = 101;
    /// Rows a continue keeps.
    static constexpr int kContinueRows = 3;

    // --- board and game ---------------------------------------------------------------------
    std::map<int, std::vector<Brick*>> m_BricksDic;  ///< column → bricks, top first
    std::vector<Brick*> m_ChangeList;                ///< bricks with equal neighbours in the last pass
    std::map<int, int> m_BrickNumDic;                ///< counters of 2 … 8192, kept with the board
    int m_LasetSelect = -1;
    GameState m_State = GameState::None;
    int m_Score = 0;
    int m_MaxScore = 0;
    float m_DownValue = 0;
    float m_HitValue = 12;
    float m_CombineValue = 6;
    int m_ContinueGame = 0;
    bool m_Hit = false;
    bool m_Press = false;
    bool checkOnece = true;
    int m_CombineTimes = 0;
    int m_CombineOneTimes = 0;

    // --- scene references ---------------------------------------------------------------
    engine::Ref<engine::GameObject> m_Content;      ///< the whole play screen
    engine::Ref<engine::GameObject> m_ContentRoot;  ///< the board root that descends
    engine::Ref<engine::GameObject> m_Canvas;       ///< converts touches to local x
    engine::Ref<Next> m_Next;
    engine::Ref<TextTweener> m_TextTweener;  ///< the start prompt
    engine::Ref<LevelUpBanner> m_LevelUp;
    engine::Ref<engine::Text> m_ScoreText;
    engine::Ref<engine::Text> m_MaxScoreText;

    // --- flow operations --------------------------------------------------------------------
    void Init() override;
    void Show();
    void Hide();
    /// Reloads the board and the game values from the progress store.
    void RefreshInitInfo();
    /// Begins play: the tutorial, or the start prompt.
    void GameStartForWait();
    /// Resumes after a pause: StartWait while the start prompt shows, else Tween.
    void GamePlay();
    void GamePause() { ChangeState(GameState::Pause); }
    void WaitGameContinue() { ChangeState(GameState::ContinueWait); }
    void GameOver() { ChangeState(GameState::GameOver); }
    void GameHome();
    /// Spends one continue: only the top three rows stay, the board returns to the top.
    void ContinueGame();
    void ChangeState(GameState state);
    /// The flow controller's hooks (null: HeadlessGameFlow). The owner unregisters before it goes.
    void SetGameFlow(GameFlow* flow) { flow_ = flow; }

    // --- shots and the loop -------------------------------------------------------------------
    /// Shoots a brick of `value` into column `array`.
    void Selected(int array, int value);
    [[nodiscard]] int NextValue();
    /// True when the longest column reached the launch line (then the flow is told).
    bool CheckGameOver();
    /// The descent step of one frame.
    void Movement();
    void SetLevelUpContent(bool Leapfrogto);
    void LevelUpTween();
    /// Column under a touch at a screen point.
    [[nodiscard]] int TouchColumn(engine::Vec2 screen) const;

    // --- resolution pass ----------------------------------------------------------------------
    void Check();
    void recursionBrick(Brick* combineBrick, Brick* selfBrick, Brick* ignoreBrick);
    void ToBouns();
    void GiveMoney();
    /// A column with at most 6 bricks, drawn uniformly; −1 when every column is fuller.
    [[nodiscard]] int RandomMoneyArray();
    void RefreshScore();
    void ShowScoreTweener(int score, engine::Vec3 pos);
    void PlayEffect(engine::Vec3 pos, int num);
    void PlayCombineAudio(int times);
    void gaProcessBigNumCount(int num);
    void openAchievement(int num);

    // --- properties ---------------------------------------------------------------------------
    [[nodiscard]] int Score() const { return m_Score; }
    [[nodiscard]] int MaxSocre() const { return m_MaxScore; }
    [[nodiscard]] float DownValue() const { return m_DownValue; }
    [[nodiscard]] GameState State() const { return m_State; }
    [[nodiscard]] const std::map<int, std::vector<Brick*>>& BricksDic() const { return m_BricksDic; }
    [[nodiscard]] const std::map<int, int>& BrickNumDic() const { return m_BrickNumDic; }
    [[nodiscard]] int GetMoney() const { return getMoney_; }
    /// Coins added to this game's tally from outside the board (the doubling of the game's coins).
    void AddGetMoney(int coins);
    [[nodiscard]] bool BoolContinueGame() const { return m_ContinueGame <= 0; }
    /// Shots made in this game.
    [[nodiscard]] int Shots() const { return shots_; }
    /// Continues spent in this game.
    [[nodiscard]] int ContinuesUsed() const { return continues_; }
    /// The largest value a brick reached in this game.
    [[nodiscard]] int GameMaxValue() const { return gameMaxValue_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] int UpdateOrder() const override {
        return foundation::Order(foundation::UpdatePriority::Play);
    }

private:
    // The loop (GamePlayManager.cpp).
    [[nodiscard]] GameFlow& Flow();
    /// A red-packet dialog over a game in play sends it back to waiting for the next shot.
    void InterruptForDialog();
    void ShowRedPacket(bool show);
    void MoveRedPacketButtons();
    /// Runs a timed board sequence (bonus clear, continue); a new board ends it.
    void StartBoardSequence(engine::TweenPtr sequence);
    // The touches (PlayTouches.cpp).
    void CourseHandle();
    void ShotInput(bool fromStartPrompt);
    /// A touch that begins in the play area starts a press and moves the preview under it.
    bool BeginPress();
    /// Screen point of the primary pointer, clamped to the screen.
    [[nodiscard]] engine::Vec2 TouchPoint() const;
    [[nodiscard]] bool InPlayArea(engine::Vec2 screen) const;
    // The end of a board (BoardEnd.cpp).
    [[nodiscard]] int LongestColumn() const;
    // The board in the progress store (StoredBoard.cpp).
    void ClearBoard();
    /// The board as the progress store saves it.
    [[nodiscard]] BoardSnapshot TakeSnapshot() const;
    // The resolution pass's steps (core/merge/ResolutionPass.cpp).
    bool FinishMerges();
    bool SpendOverLimit(int& maximum);
    void StartMerges();
    void Absorb(Brick& brick, int neighbourCount, int value);
    /// Re-initialises a column's bricks with their list positions and sends them to their cells.
    void CloseUp(std::vector<Brick*>& bricks);
    // The board coin (core/coins/BoardCoin.cpp): a shot into its column collects it; merges
    // that close its column up move it along.
    void CollectCoin(MoneyManager* coin, GameDataManager* store);
    void CoinFollowsItsColumn(MoneyManager* coin);

    GameFlow* flow_ = nullptr;
    engine::Ref<GameDataManager> store_;  // connected to this controller by Init
    MergeReports reports_;
    std::shared_ptr<GameFlow> headless_;
    engine::TweenPtr boardSequence_;
    int getMoney_ = 0;
    int shots_ = 0;
    int continues_ = 0;
    int gameMaxValue_ = 0;
};

}  // namespace core
