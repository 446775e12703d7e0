#pragma once
// The shooter's progress store: best score, coins, skins, switches, tutorial flag, game mode,
// counters and the snapshot of an unfinished board, kept in memory and in the preferences.
//
// Most values reach the preferences at a save (SaveDataForGameOver). Written at once when they
// change: coins ("MONEY"), unlocked skins ("UNLOCKSKIN"), the skin in use ("USESKIN"), the sound
// and vibration switches ("AUDIO", "PHONESHAKE"), the tutorial flag, the first-time marks, the
// game mode and the level number. A player who spends coins on the home screen and closes the
// game keeps what he bought.
//
// The play controller connects itself with SetBoardSource (the board written by a save of an
// unfinished game) and SetLevelUpListener (a new speed level was reached).
//
// Sections: fields and keys · operations · properties.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/nextvalue/ValuePer.h"
#include "core/progress/BoardSnapshot.h"
#include "core/skin/SkinType.h"
#include "foundation/SceneSingleton.h"

namespace core {

class GameDataManager
    : public engine::Cloneable<GameDataManager, foundation::SceneSingleton<GameDataManager>> {
public:
    // --- game modes and speeds ------------------------------------------------------------
    static constexpr float DefNormalDownSpeed = 2.4f;
    static constexpr float DefHardDownSpeed = 2.7f;
    static constexpr float DefNormalHitValue = 12.f;
    static constexpr float DefHardHitValue = 10.f;
    static constexpr float SpeedChangeScale = 1.2f;
    static constexpr float SpeedChangeScale1 = 1.5f;
    static constexpr float SpeedChangeScale2 = 1.8f;
    static constexpr int MaxLevel = 50;
    /// Coins one game can collect (one per 15 merges): far more than any game reaches.
    static constexpr int kMaxGameCoins = 1'000'000;
    /// Descent a stored board may have: at 744 even an empty board has reached the launch line.
    static constexpr float kMaxDescent = 10'000.f;

    // --- fields, with their preference keys ----------------------------------------------
    int m_GameMode = 0;     // "GAMEMODE"
    int m_GameLevel = 1;    // "GAMELEVEL"
    int m_MaxScore = 0;     // "MAXSCORE" (at load also the older "MaxScore")
    int m_Score = 0;        // "SCORE"
    bool m_Course = false;  // "COURSE"
    int m_Money = 0;        // "MONEY"
    int m_getMoney = 0;     // "GETMONEY"
    bool m_Audio = true;    // "AUDIO"
    /// The game last recorded as finished ended above the best score it found (not stored).
    bool m_NewBest = false;
    bool m_PhoneShake = true;      // "PHONESHAKE"
    bool m_Grade = false;          // "GRADE"
    int m_GradeTimer = 0;          // "GRADETIMERNEW"
    int m_NormalMaxGameTimes = 0;  // "NORMALMAXGAMETIMES"
    int m_HardMaxGameTimes = 0;    // "HARDMAXGAMETIMES"
    int m_process2048 = 0;         // "C_PROCESS_2048"
    int m_process4096 = 0;         // "C_PROCESS_4096"
    int m_process8192 = 0;         // "C_PROCESS_8192"
    int m_isOpenAchieve = 0;       // "C_ISOPENACHIEVE": milestone panels shown this game (0, 1, 2)
    int m_ProcessOpen = 0;         // "PROCESSOPEN"
    int m_ProcessFirstShoot = 0;   // "C_PROCESSFIRSTSHOOT"
    int m_isFirstTouch = 0;        // "FIRSTTOUCH"
    SkinType m_UseSkinType = SkinType::NOTEBOOK;  // "USESKIN", by name
    /// Skin → unlocked, in the order of the skin table ("UNLOCKSKIN" lists the unlocked ones).
    std::vector<std::pair<SkinType, bool>> m_SkinListState;
    float m_DownSpeed = DefNormalDownSpeed;  // "DOWNSPEED"
    float m_DownValue = 0;                   // "DOWNVALUE"
    int m_BrickCount = 0;                    // "BRICKCOUNT": 0 = no unfinished board
    core::BricksInfo m_BricksInfo;           // "0" … "4"
    core::BrickNumDic m_BrickNumDic;         // "BRICKNUMDIC"
    // Read at load and written back at every save.
    int m_BoolContineGame = 0;     // "BOOLCONTINUEGAME"
    int m_GALoginState = 0;        // "GALOGINSTATE"
    int m_Day = 0;                 // "DAY"
    int m_GameDay = 0;             // "GAMEDAY"
    int m_VideoTime = 0;           // "DAYTWOSEND"
    int m_HardStartTimes = 0;      // "HARDSTARTTIMES"
    bool m_process_cover = false;  // "PROCESS_COVER"
    int m_ContinueVideo = 0;       // "ONTINUEVIDEO"
    int m_BigEndVideo = 0;         // "BIGENDVIDEO"
    int m_ResumVideo = 0;          // "RESUMEVIDEO"
    int m_PauseVideo = 0;          // "PAUSEVIDEO"
    int m_OpenVideo = 0;           // "OPENVIDEO"
    // Without a key.
    float m_DownSpeedDef = DefNormalDownSpeed;  ///< base descent speed of the mode
    float m_CombineValueDef = 6.f;
    float m_HitValue = DefNormalHitValue;
    float m_CombineValue = 6.f;
    int m_MiddleVideo = 0;
    /// Next-value weights; read from "Json/Shooter/NextValues" when the component is created
    /// without weights of its own.
    std::vector<ValuePer> m_ValueList;

    // --- operations ------------------------------------------------------------------------
    /// Fills the skin-state map from the skin table (price 0 = unlocked), then Load.
    void Init() override;
    /// Reads every key, each checked against the values the game writes (a value outside them
    /// is logged and its default used). A stored board that cannot be read is dropped (logged):
    /// a fresh game.
    void Load();
    /// Stores everything; state 0 keeps the unfinished board, 1 or 2 closes the game.
    void SaveDataForGameOver(int score, int state, int continueGame);
    void SaveDataForAppPause(int score, int continuegame) { SaveDataForGameOver(score, 0, continuegame); }
    /// Writes "0" … "4" from the board source and adds its bricks to m_BrickCount.
    void saveGamingMap();
    /// Writes "BRICKNUMDIC" from the board source.
    void saveGamingMergeNum();

    void CompleteCourse();
    void GAOpen();
    void GAFirstShoot();
    void GAFirstTouch();

    /// Coins change the balance and "MONEY" at once (the sum saturates instead of overflowing).
    void AddMoney(int value);
    /// A board coin: balance + 1 and this game's tally + 1.
    void CollectMoney();
    /// Adds this game's coins (gameCoins, the play controller's tally) to the balance once more.
    void DoubleMoney(int gameCoins);

    [[nodiscard]] bool UnlockSkin(SkinType type, int price);
    [[nodiscard]] bool UseSkin(SkinType type);
    [[nodiscard]] bool SkinState(SkinType type) const;
    [[nodiscard]] bool MeetBuyCondition() const;
    [[nodiscard]] bool SkinMeetBuyCondition(SkinType type) const;

    void AudioState(bool state);
    void PhoneShakeState(bool state);
    /// The player has rated the game (kept at once, so a rating is never asked for twice).
    void GradeIt();
    /// Deletes every stored preference.
    void Clear();

    // Game modes and speed levels.
    void GameModeInit(int mode);
    /// Raises the speed level for a board whose largest value is num (modes 0 and 2: nothing).
    void SetDownSpeed(int num);
    void SelectLevel(int num);
    void ComingNextLevel();

    // Connections to the play controller.
    void SetBoardSource(std::function<BoardSnapshot()> source) { boardSource_ = std::move(source); }
    /// Called with Leapfrogto (a level was skipped) before the new speed is set.
    void SetLevelUpListener(std::function<void(bool)> listener) { levelUpListener_ = std::move(listener); }

    // --- properties ------------------------------------------------------------------------
    [[nodiscard]] int GameMode() const { return m_GameMode; }
    [[nodiscard]] int GameLevel() const { return m_GameLevel; }
    [[nodiscard]] int MaxScore() const { return m_MaxScore; }
    [[nodiscard]] int Score() const { return m_Score; }
    [[nodiscard]] float DownValue() const { return m_DownValue; }
    [[nodiscard]] float HitValue() const { return m_HitValue; }
    [[nodiscard]] float DownSpeed() const { return m_DownSpeed; }
    [[nodiscard]] float CombineValue() const { return m_CombineValue; }
    [[nodiscard]] bool Course() const { return m_Course; }
    [[nodiscard]] int Money() const { return m_Money; }
    [[nodiscard]] int GetMoney() const { return m_getMoney; }
    [[nodiscard]] bool Grade() const { return m_Grade; }
    [[nodiscard]] int GradeTimer() const { return m_GradeTimer; }
    [[nodiscard]] int BrickCount() const { return m_BrickCount; }
    [[nodiscard]] SkinType UseSkinType() const { return m_UseSkinType; }
    [[nodiscard]] bool PhoneShake() const { return m_PhoneShake; }
    [[nodiscard]] bool Audio() const { return m_Audio; }
    [[nodiscard]] int IsOpenAchieve() const { return m_isOpenAchieve; }
    [[nodiscard]] const core::BrickNumDic& BrickNumDic() const { return m_BrickNumDic; }
    [[nodiscard]] core::BricksInfo BricksInfo() const { return m_BricksInfo; }
    [[nodiscard]] std::vector<ValuePer> ValueList() const { return m_ValueList; }

protected:
    void Awake() override;

private:
    [[nodiscard]] std::string UnlockedSkinsText() const;
    void StoreMoney();
    void DropStoredBoard(const std::string& reason);
    /// Calls visit(key, field) for each counter kept under its own key, 0 when absent; Load
    /// and the saves share the list so that a new counter cannot be read but not written.
    template <typename Visit>
    void ForEachStoredCounter(Visit&& visit);
    [[nodiscard]] BoardSnapshot CurrentBoard() const;
    void WriteColumns(const BoardSnapshot& board);
    void WriteCounters(const BoardSnapshot& board);

    std::function<BoardSnapshot()> boardSource_;
    std::function<void(bool)> levelUpListener_;
};

}  // namespace core
