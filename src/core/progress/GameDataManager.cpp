/*
 * Keeps the shooter's progress in memory and mirrors it in the preferences. Init builds the skin
 * list and then calls Load, which checks the stored values and restores an unfinished board if
 * there is one. SaveDataForGameOver goes the other way: it settles score and tallies first, then
 * either stores the board from CurrentBoard or closes the game and resets its per-game values. The
 * stored brick count decides whether Load looks at the board keys at all. The game mode selects
 * the base descent speed, to which a new game, a dropped board and a mode change return.
 */
#include "core/progress/GameDataManager.h"

// Sections: creation and skins table · Load · saves · skins, coins and switches ·
// game modes, speed levels and levels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "audio/SoundSwitch.h"
#include "core/nextvalue/NextValue.h"
#include "core/nextvalue/SpeedLevel.h"
#include "core/progress/StoredValues.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

constexpr std::string_view kWeightsPath = "Json/Shooter/NextValues";

/// a + b without overflow: the result stops at the ends of int.
int SaturatingAdd(int a, int b) {
    // Widening a first makes the addition 64-bit: 2147483647 + 1 gives 2147483648 here, which the
    // clamp brings back to 2147483647. Adding as int would be undefined behaviour.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- creation and skins table -----------------------------------------------------------------

void GameDataManager::Awake() {
    SceneSingleton::Awake();
    if (!m_ValueList.empty()) {
        return;  // a copy of an authored object keeps its weights
    }
    // This text stands when LoadJson yields nothing, because ReadWeights, which takes error, then
    // does not run.
    std::string error = "the resource is missing or not JSON";
    std::optional<std::vector<ValuePer>> weights;
    if (const std::optional<nlohmann::json> document = engine().resources().LoadJson(kWeightsPath)) {
        weights = ReadWeights(*document, error);
    }
    if (!weights) {
        foundation::DebugManager::Instance(engine()).LogError("GameDataManager: the next-value weights at " +
                                                              std::string(kWeightsPath) + " are refused (" +
                                                              error + "); the built-in weights are used");
        weights = BuiltInWeights();
    }
    m_ValueList = std::move(*weights);
}

// The skin table must be filled before this runs, as InitShooter does. The list has to be complete
// before Load, which only switches existing entries to unlocked and adds none.
void GameDataManager::Init() {
    m_SkinListState.clear();
    for (const SkinInfo& skin : ConfigeManagerByNewGame::Instance(engine())->m_ConfigList) {
        // When the table holds a type twice, its first row decides: rows priced 0 and then 100
        // leave the skin unlocked.
        const bool listed =
            std::ranges::any_of(m_SkinListState, [&](const auto& e) { return e.first == skin.m_Type; });
        if (!listed) {
            m_SkinListState.emplace_back(skin.m_Type, skin.m_Price == 0);
        }
    }
    Load();
}

// --- Load ---------------------------------------------------------------------------------------

template <typename Visit>
void GameDataManager::ForEachStoredCounter(Visit&& visit) {
    // The visitor receives a reference to the field, so the same list serves Load, which assigns,
    // and the save, which reads. Each string is the stored key itself; with another spelling,
    // values already saved would read as 0.
    visit("MONEY", m_Money);
    visit("GRADETIMERNEW", m_GradeTimer);
    visit("NORMALMAXGAMETIMES", m_NormalMaxGameTimes);
    visit("HARDMAXGAMETIMES", m_HardMaxGameTimes);
    visit("HARDSTARTTIMES", m_HardStartTimes);
    visit("C_PROCESS_2048", m_process2048);
    visit("C_PROCESS_4096", m_process4096);
    visit("C_PROCESS_8192", m_process8192);
    visit("PROCESSOPEN", m_ProcessOpen);
    visit("C_PROCESSFIRSTSHOOT", m_ProcessFirstShoot);
    visit("DAY", m_Day);
    visit("GAMEDAY", m_GameDay);
    visit("DAYTWOSEND", m_VideoTime);
    visit("GALOGINSTATE", m_GALoginState);
    visit("ONTINUEVIDEO", m_ContinueVideo);
    visit("BIGENDVIDEO", m_BigEndVideo);
    visit("RESUMEVIDEO", m_ResumVideo);
    visit("PAUSEVIDEO", m_PauseVideo);
    visit("OPENVIDEO", m_OpenVideo);
}

void GameDataManager::Load() {
    engine::Preferences& prefs = engine().prefs();
    auto& debug = foundation::DebugManager::Instance(engine());
    const StoredValues stored(prefs, debug, "GameDataManager.Load");
    constexpr int kMax = std::numeric_limits<int>::max();
    m_BricksInfo.clear();

    // Skins.
    for (const SkinType skin : ParseUnlockedSkins(stored.Text("UNLOCKSKIN", ""))) {
        // Entries are only ever set to true here, so free skins stay unlocked even if the stored
        // text omits them, and stored types that the table lacks are ignored.
        for (auto& [type, state] : m_SkinListState) {
            if (type == skin) {
                state = true;
            }
        }
    }
    // The skin in use survives a restart when it is still known and unlocked.
    const std::optional<SkinType> used = ParseSkinType(stored.Text("USESKIN", "NOTEBOOK"));
    // Depends on the unlock loop above: asked earlier, SkinState would report a bought skin as
    // locked and the choice would fall back to NOTEBOOK.
    m_UseSkinType = used && SkinState(*used) ? *used : SkinType::NOTEBOOK;

    // Integers and switches.
    m_GameMode = stored.Int("GAMEMODE", 0, 0, 2);
    m_GameLevel = stored.Int("GAMELEVEL", 1, 0, kMax);
    // The larger of the two keys wins, so 300 under one and 900 under the other give 900. Saves
    // write only the first key.
    m_MaxScore = std::max(stored.Int("MAXSCORE", 0, 0, kMax), stored.Int("MaxScore", 0, 0, kMax));
    m_Score = stored.Int("SCORE", m_Score, 0, kMax);
    m_Course = stored.Bool("COURSE", false);
    m_getMoney = stored.Int("GETMONEY", 0, 0, kMaxGameCoins);
    // The one sound switch: the shooter's key, or the classic mode's when only that is stored.
    m_Audio = stored.Bool(audio::kKeyAudio, prefs.GetInt(audio::kKeySfx, 1) == 1);
    audio::SettleSoundSwitch(prefs, m_Audio);
    m_PhoneShake = stored.Bool("PHONESHAKE", true);
    m_Grade = stored.Bool("GRADE", false);
    m_isOpenAchieve = stored.Int("C_ISOPENACHIEVE", 0, 0, 2);
    m_isFirstTouch = stored.Int("FIRSTTOUCH", 0, 0, 1);
    m_BoolContineGame = stored.Int("BOOLCONTINUEGAME", 0, 0, 1);
    ForEachStoredCounter([&](std::string_view key, int& field) { field = stored.Int(key, 0, 0, kMax); });
    // An absent or refused key reads as 0 and so becomes 1; a higher stored value is kept.
    if (m_GALoginState == 0) {
        m_GALoginState = 1;
    }
    m_process_cover = stored.Bool("PROCESS_COVER", false);

    // Speeds and push-backs of the stored mode, so that hard mode stays hard after a restart.
    if (m_GameMode == 0) {
        // The base speed is set before the board is read because DropStoredBoard copies it into
        // m_DownSpeed.
        m_DownSpeedDef = DefNormalDownSpeed;
    } else if (m_GameMode == 1) {
        m_DownSpeedDef = DefHardDownSpeed;
    }
    // A stored speed is one of the speed levels of a mode; a little room for float rounding.
    m_DownSpeed = stored.Float("DOWNSPEED", m_GameMode == 0 ? DefNormalDownSpeed : DefHardDownSpeed,
                               DefNormalDownSpeed * 0.99f, DefHardDownSpeed * SpeedChangeScale2 * 1.01f);
    m_CombineValue = m_CombineValueDef;
    m_HitValue = m_GameMode == 0 ? DefNormalHitValue : DefHardHitValue;
    m_DownValue = stored.Float("DOWNVALUE", 0, 0, kMaxDescent);
    m_BrickCount = stored.Int("BRICKCOUNT", 0, 0, kBoardColumns * static_cast<int>(kMaxStoredColumn));

    // The unfinished board: a snapshot that cannot be read is dropped whole.
    m_BrickNumDic.clear();
    // Zero means no unfinished board. Closing a game leaves the column and counter keys in the
    // preferences, so without this return an old board would come back.
    if (m_BrickCount == 0) {
        return;
    }
    for (int column = 0; column < kBoardColumns; ++column) {
        const std::string key = std::to_string(column);
        // The kind is checked here, not left to StoredValues::Text, whose fallback would pass for
        // an empty column and restore a board with bricks missing.
        if (prefs.HasKey(key) && prefs.KindOf(key) != engine::PrefKind::String) {
            DropStoredBoard("column " + key + " is not stored as a text");
            return;
        }
        const std::string text = prefs.GetString(key);
        // An empty column gets no entry in m_BricksInfo, which matches WriteColumns: it deletes
        // the key of a column without an entry.
        if (text.empty()) {
            continue;
        }
        const std::optional<std::vector<int>> values = ParseColumn(text);
        if (!values) {
            DropStoredBoard("column " + key + " holds " + ShortForLog(text));
            return;
        }
        auto& list = m_BricksInfo[column];
        list.insert(list.end(), values->begin(), values->end());
    }
    const std::string counters = stored.Text("BRICKNUMDIC", "");
    const std::optional<core::BrickNumDic> table = ParseCounters(counters);
    if (!table) {
        DropStoredBoard("the counter table holds " + ShortForLog(counters));
        return;
    }
    m_BrickNumDic = *table;
}

// Resets what belongs to the unfinished game, in memory only; the preferences change at the next
// save. Best score, coin balance and skins are kept. m_DownSpeedDef must already match the mode.
void GameDataManager::DropStoredBoard(const std::string& reason) {
    foundation::DebugManager::Instance(engine()).LogError(
        "GameDataManager.Load the saved board cannot be read (" + reason + "), a fresh board is started");
    m_BricksInfo.clear();
    m_BrickNumDic.clear();
    m_BrickCount = 0;
    m_DownValue = 0;
    m_Score = 0;
    m_getMoney = 0;
    m_isOpenAchieve = 0;
    m_DownSpeed = m_DownSpeedDef;
}

// --- saves --------------------------------------------------------------------------------------

BoardSnapshot GameDataManager::CurrentBoard() const {
    // Without a play controller, what the store holds is written back unchanged.
    return boardSource_ ? boardSource_() : BoardSnapshot{m_BricksInfo, m_BrickNumDic, m_DownValue};
}

// State 0 is a pause: score and board are kept for later. States 1 and 2 close the game, and the
// continue flag is then stored as 0 whatever the caller passed.
void GameDataManager::SaveDataForGameOver(int score, int state, int continueGame) {
    engine::Preferences& prefs = engine().prefs();
    m_BoolContineGame = continueGame;
    int keep = continueGame;
    const bool closesGame = state == 1 || state == 2;
    if (closesGame) {
        m_BoolContineGame = 0;
        keep = 0;
        // State 1 always counts as a finished game, state 2 only when continueGame is 0. The test
        // uses the parameter because m_BoolContineGame has just been cleared.
        if (state == 1 || continueGame == 0) {
            // Mode 0 has its own tally; the other modes share m_HardMaxGameTimes.
            int& finished = m_GameMode == 0 ? m_NormalMaxGameTimes : m_HardMaxGameTimes;
            finished = SaturatingAdd(finished, 1);
            m_GradeTimer = SaturatingAdd(m_GradeTimer, 1);
        }
    }
    prefs.SetInt("BOOLCONTINUEGAME", keep);
    // Must come before m_MaxScore is raised below, or no score could exceed it. With a best of
    // 500, a score of 500 is no new best and 501 is one; a pause never is.
    m_NewBest = state != 0 && score > m_MaxScore;
    if (state == 0) {
        m_Score = score;
    } else {
        m_Score = 0;
        m_MaxScore = std::max(score, m_MaxScore);
    }
    prefs.SetInt("SCORE", m_Score);

    prefs.SetInt("MAXSCORE", m_MaxScore);
    // Runs after the tallies above have been raised, so this same save stores the new numbers.
    ForEachStoredCounter([&](std::string_view key, int& field) { prefs.SetInt(key, field); });
    prefs.SetInt("GRADE", m_Grade ? 1 : 0);
    audio::StoreSoundSwitch(prefs, m_Audio);
    prefs.SetInt("PHONESHAKE", m_PhoneShake ? 1 : 0);
    prefs.SetString("USESKIN", SkinTypeName(m_UseSkinType));
    prefs.SetInt("PROCESS_COVER", m_process_cover ? 1 : 0);
    prefs.SetString("UNLOCKSKIN", UnlockedSkinsText());

    // WriteColumns adds to this count instead of setting it, so it has to start from zero: columns
    // of 3 and 4 bricks then give 7.
    m_BrickCount = 0;
    if (state == 0) {
        // One snapshot feeds columns, counters and descent, so the three stored parts describe the
        // same moment.
        const BoardSnapshot board = CurrentBoard();
        WriteColumns(board);
        WriteCounters(board);
        m_DownValue = board.downValue;
        prefs.SetInt("BRICKCOUNT", m_BrickCount);
        prefs.SetFloat("DOWNVALUE", m_DownValue);
        prefs.SetFloat("DOWNSPEED", m_DownSpeed);
        prefs.SetInt("C_ISOPENACHIEVE", m_isOpenAchieve);
        prefs.SetInt("GETMONEY", m_getMoney);
    } else {
        // Only the copies in memory are emptied; the stored columns and counters remain, and the
        // brick count of 0 written below makes Load pass over them.
        m_BricksInfo.clear();
        m_BrickNumDic.clear();
        m_DownValue = 0;
        prefs.SetInt("BRICKCOUNT", 0);
        prefs.SetFloat("DOWNVALUE", 0);
        // Speed levels gained during the game end with it; the next one starts at the base speed
        // of the mode.
        m_DownSpeed = m_DownSpeedDef;
        prefs.SetFloat("DOWNSPEED", m_DownSpeed);
        m_isOpenAchieve = 0;
        prefs.SetInt("C_ISOPENACHIEVE", 0);
        m_getMoney = 0;
        prefs.SetInt("GETMONEY", 0);
    }
}

void GameDataManager::saveGamingMap() {
    WriteColumns(CurrentBoard());
}

void GameDataManager::saveGamingMergeNum() {
    WriteCounters(CurrentBoard());
}

void GameDataManager::WriteColumns(const BoardSnapshot& board) {
    engine::Preferences& prefs = engine().prefs();
    for (int column = 0; column < kBoardColumns; ++column) {
        const std::string key = std::to_string(column);
        const auto found = board.columns.find(column);
        if (found == board.columns.end()) {
            // Removes what an earlier save left for this column, so that its old bricks do not
            // return with the new board.
            prefs.DeleteKey(key);
            continue;
        }
        prefs.SetString(key, JoinColumn(found->second));
        m_BrickCount = SaturatingAdd(
            m_BrickCount,
            static_cast<int>(std::min<std::size_t>(found->second.size(), std::numeric_limits<int>::max())));
    }
    // Keeps memory equal to the store, which CurrentBoard relies on when no board source is
    // connected.
    m_BricksInfo = board.columns;
}

void GameDataManager::WriteCounters(const BoardSnapshot& board) {
    engine().prefs().SetString("BRICKNUMDIC", JoinCounters(board.counters));
    m_BrickNumDic = board.counters;
}

// --- skins, coins and switches -----------------------------------------------------------------

std::string GameDataManager::UnlockedSkinsText() const {
    // Each unlocked skin adds a colon and its enum number, so types 0 and 2 give ":0:2".
    // Renumbering SkinType would therefore change which skins existing saves unlock.
    std::string text;
    for (const auto& [type, unlocked] : m_SkinListState) {
        if (unlocked) {
            text += ':' + std::to_string(static_cast<int>(type));
        }
    }
    return text;
}

void GameDataManager::StoreMoney() {
    engine().prefs().SetInt("MONEY", m_Money);
}

void GameDataManager::AddMoney(int value) {
    m_Money = SaturatingAdd(m_Money, value);
    StoreMoney();
}

// The balance is stored at once, while the tally of this game reaches "GETMONEY" with the next
// SaveDataForGameOver.
void GameDataManager::CollectMoney() {
    m_Money = SaturatingAdd(m_Money, 1);
    m_getMoney = SaturatingAdd(m_getMoney, 1);
    StoreMoney();
}

// Adds the tally a second time: 30 coins collected add another 30. A negative tally counts as 0,
// and m_getMoney is left alone.
void GameDataManager::DoubleMoney(int gameCoins) {
    AddMoney(std::max(0, gameCoins));
}

// A type missing from the list gives false, just like a locked one.
bool GameDataManager::SkinState(SkinType type) const {
    return std::ranges::any_of(m_SkinListState, [&](const auto& e) { return e.first == type && e.second; });
}

bool GameDataManager::UnlockSkin(SkinType type, int price) {
    const auto entry = std::ranges::find_if(m_SkinListState, [&](const auto& e) { return e.first == type; });
    // Refuses unknown and already unlocked skins, so nothing is charged twice. The price comes
    // from the caller: a negative one would add coins, and one above the balance would push it
    // below zero. A price equal to the balance is accepted and leaves 0.
    if (entry == m_SkinListState.end() || entry->second || price < 0 || price > m_Money) {
        return false;
    }
    // Set before UnlockedSkinsText runs below, which builds the stored text from this list.
    entry->second = true;
    m_Money -= price;
    StoreMoney();
    engine().prefs().SetString("UNLOCKSKIN", UnlockedSkinsText());
    return true;
}

bool GameDataManager::UseSkin(SkinType type) {
    if (!SkinState(type)) {
        return false;
    }
    m_UseSkinType = type;
    engine().prefs().SetString("USESKIN", SkinTypeName(type));
    return true;
}

// True when at least one locked skin costs no more than the balance; having the exact price is
// enough.
bool GameDataManager::MeetBuyCondition() const {
    const auto& table = ConfigeManagerByNewGame::Instance(engine())->m_ConfigList;
    return std::ranges::any_of(
        table, [&](const SkinInfo& skin) { return !SkinState(skin.m_Type) && skin.m_Price <= m_Money; });
}

// An unlocked skin gives false however many coins there are, and so does a type without a row in
// the table.
bool GameDataManager::SkinMeetBuyCondition(SkinType type) const {
    if (SkinState(type)) {
        return false;
    }
    const auto& table = ConfigeManagerByNewGame::Instance(engine())->m_ConfigList;
    return std::ranges::any_of(
        table, [&](const SkinInfo& skin) { return skin.m_Type == type && skin.m_Price <= m_Money; });
}

void GameDataManager::AudioState(bool state) {
    m_Audio = state;
    audio::StoreSoundSwitch(engine().prefs(), state);
}

void GameDataManager::GradeIt() {
    m_Grade = true;
    engine().prefs().SetInt("GRADE", 1);
}

void GameDataManager::PhoneShakeState(bool state) {
    m_PhoneShake = state;
    engine().prefs().SetInt("PHONESHAKE", state ? 1 : 0);
}

// The fields in memory keep their values, so a later SaveDataForGameOver stores them again.
void GameDataManager::Clear() {
    engine().prefs().DeleteAll();
}

// SaveDataForGameOver does not write "COURSE", so the flag has to be stored here.
void GameDataManager::CompleteCourse() {
    m_Course = true;
    engine().prefs().SetInt("COURSE", 1);
}

void GameDataManager::GAOpen() {
    m_ProcessOpen = 1;
    engine().prefs().SetInt("PROCESSOPEN", 1);
}

void GameDataManager::GAFirstShoot() {
    m_ProcessFirstShoot = 1;
    engine().prefs().SetInt("C_PROCESSFIRSTSHOOT", 1);
}

// As with the tutorial flag, "FIRSTTOUCH" is not among the keys SaveDataForGameOver writes.
void GameDataManager::GAFirstTouch() {
    m_isFirstTouch = 1;
    engine().prefs().SetInt("FIRSTTOUCH", 1);
}

// --- game modes, speed levels and levels --------------------------------------------------------

void GameDataManager::GameModeInit(int mode) {
    // Choosing the current mode again changes nothing, so the raised speed that Load restored for
    // an unfinished game is kept.
    if (mode == m_GameMode) {
        return;
    }
    // An unknown mode is refused whole, so that it never reaches the preferences.
    if (mode < 0 || mode > 2) {
        foundation::DebugManager::Instance(engine()).LogError("GameModeInit 错误的游戏模式id");
        return;
    }
    m_GameMode = mode;
    engine().prefs().SetInt("GAMEMODE", mode);
    // Mode 2 has no speeds of its own here: base speed, hit value and descent speed stay as the
    // previous mode left them.
    if (mode == 2) {
        return;
    }
    m_DownSpeedDef = mode == 1 ? DefHardDownSpeed : DefNormalDownSpeed;
    m_HitValue = mode == 1 ? DefHardHitValue : DefNormalHitValue;
    m_DownSpeed = m_DownSpeedDef;
}

void GameDataManager::SetDownSpeed(int num) {
    if (m_GameMode != 1) {
        return;
    }
    const std::optional<SpeedLevelUp> level = NextSpeedLevel(num, m_DownSpeed, m_DownSpeedDef);
    // An empty result means that no new level is due; speed and banner stay as they are.
    if (!level) {
        return;
    }
    // Calling an empty std::function would throw, hence the test. The listener runs before the
    // assignment below, so DownSpeed() still returns the old speed inside it.
    if (levelUpListener_) {
        levelUpListener_(level->leapfrogto);
    }
    m_DownSpeed = level->speed;
}

void GameDataManager::SelectLevel(int num) {
    if (num > MaxLevel) {
        foundation::DebugManager::Instance(engine()).LogError("GameDataManager.SelectLevel error param num " +
                                                              std::to_string(num));
    }
    m_GameLevel = num;
    engine().prefs().SetInt("GAMELEVEL", num);
}

void GameDataManager::ComingNextLevel() {
    // Stops at the last level: 49 becomes 50, while 50 stays and nothing is written.
    if (m_GameLevel < MaxLevel) {
        ++m_GameLevel;
        engine().prefs().SetInt("GAMELEVEL", m_GameLevel);
    }
}

}  // namespace core
