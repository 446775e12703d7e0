// The progress store: first start, saves of each kind, restore after a restart, best score
// keys, skins, coins and switches written at once, and stored values that cannot be read.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ShooterDataFixture.h"

namespace {

using core::BoardSnapshot;
using core::SkinType;

// Drives the progress store from both ends: through its own operations, and through the raw keys
// in the preferences. Most tests change or save something, look at the stored keys, restart, and
// then ask the new store what it read back. Others write damaged or extreme values first and
// restart to see which defaults are taken and what is logged. The preferences are what carries
// data across a restart, so everything that is to survive has to be in them by then. The
// parameterised tests build on this fixture and share its example board.
class GameDataManagerTest : public ShooterDataTest {
protected:
    /// The board of the pause example: [8, 4], [], [2], [], [16], top brick first.
    static BoardSnapshot ExampleBoard() {
        BoardSnapshot board;
        // Columns 1 and 3 are present but empty. That is not the same as a column missing from the
        // map, which makes a save remove its key.
        board.columns = {{0, {8, 4}}, {1, {}}, {2, {2}}, {3, {}}, {4, {16}}};
        // Only three values have a counter here; a save writes out the full table and fills the
        // others with zero.
        board.counters = {{2, 5}, {4, 3}, {2048, 1}};
        board.downValue = 37.5f;
        return board;
    }
    void ConnectBoard(const BoardSnapshot& board) {
        // The lambda keeps its own copy of the board, so the caller's may go away. A later call
        // replaces the source for the saves that follow.
        store().SetBoardSource([board] { return board; });
    }
};

// Keys every save writes, whatever the kind.
const std::vector<std::string> kEverySave = {"BOOLCONTINUEGAME",
                                             "SCORE",
                                             "MAXSCORE",
                                             "ONTINUEVIDEO",
                                             "BIGENDVIDEO",
                                             "RESUMEVIDEO",
                                             "PAUSEVIDEO",
                                             "OPENVIDEO",
                                             "GALOGINSTATE",
                                             "NORMALMAXGAMETIMES",
                                             "HARDMAXGAMETIMES",
                                             "HARDSTARTTIMES",
                                             "DAY",
                                             "MONEY",
                                             "GRADE",
                                             "GRADETIMERNEW",
                                             "AUDIO",
                                             "PHONESHAKE",
                                             "USESKIN",
                                             "PROCESSOPEN",
                                             "C_PROCESSFIRSTSHOOT",
                                             "C_PROCESS_2048",
                                             "C_PROCESS_4096",
                                             "C_PROCESS_8192",
                                             "PROCESS_COVER",
                                             "GAMEDAY",
                                             "DAYTWOSEND",
                                             "UNLOCKSKIN",
                                             "BRICKCOUNT",
                                             "DOWNVALUE",
                                             "DOWNSPEED",
                                             "C_ISOPENACHIEVE",
                                             "GETMONEY"};
// Keys only an unfinished game's save writes.
const std::vector<std::string> kBoardKeys = {"0", "1", "2", "3", "4", "BRICKNUMDIC"};
// Keys no save writes (they are written at once by their own operations, or never).
const std::vector<std::string> kNeverBySave = {"GAMEMODE",   "GAMELEVEL", "COURSE",
                                               "FIRSTTOUCH", "MaxScore",  "Localization_Key"};

TEST_F(GameDataManagerTest, FirstStartHasTheDefaults) {
    const core::GameDataManager& s = store();
    EXPECT_TRUE(s.Audio());
    EXPECT_TRUE(s.PhoneShake());
    EXPECT_EQ(s.GameMode(), 0);
    EXPECT_EQ(s.GameLevel(), 1);
    EXPECT_FLOAT_EQ(s.DownSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(s.HitValue(), 12.f);
    EXPECT_FLOAT_EQ(s.CombineValue(), 6.f);
    EXPECT_EQ(s.BrickCount(), 0);
    EXPECT_TRUE(s.BricksInfo().empty());
    EXPECT_TRUE(s.BrickNumDic().empty());
    EXPECT_EQ(s.UseSkinType(), SkinType::NOTEBOOK);
    EXPECT_EQ(s.m_GALoginState, 1);
    EXPECT_FALSE(s.Course());
    for (const core::SkinInfo& skin : skins().m_ConfigList) {
        // The skin table decides: skins with price 0 are owned from the start, and no others.
        EXPECT_EQ(s.SkinState(skin.m_Type), skin.m_Price == 0) << core::SkinTypeName(skin.m_Type);
    }
    EXPECT_FALSE(s.ValueList().empty());
    for (const auto& key : kEverySave) {
        EXPECT_FALSE(prefs().HasKey(key)) << key << " written by merely starting";
    }
}

// One call of the save. State 0 is a game that goes on later and stores its board; states 1 and 2
// end the game and do not.
struct SaveCase {
    const char* name;
    int score;
    int state;
    int continueGame;
};

class SaveKindTest : public GameDataManagerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveKindTest, WritesItsKeysAndNoOthers) {
    const SaveCase& c = GetParam();
    ConnectBoard(ExampleBoard());
    // One operation serves all kinds of save, a pause included. The store is fresh, so a key found
    // afterwards was written by this call.
    store().SaveDataForGameOver(c.score, c.state, c.continueGame);
    for (const auto& key : kEverySave) {
        EXPECT_TRUE(prefs().HasKey(key)) << key;
    }
    for (const auto& key : kBoardKeys) {
        // Comparing with the condition covers both directions: the board keys must be there for
        // state 0 and must be absent for the others.
        EXPECT_EQ(prefs().HasKey(key), c.state == 0) << key;
    }
    for (const auto& key : kNeverBySave) {
        EXPECT_FALSE(prefs().HasKey(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveKindTest,
                         ::testing::Values(SaveCase{"pause", 300, 0, 0},
                                           SaveCase{"pauseNoContinueLeft", 300, 0, 1},
                                           SaveCase{"gameOver", 300, 2, 1}, SaveCase{"declined", 300, 2, 0},
                                           SaveCase{"restartOrHome", 0, 2, 1}, SaveCase{"closed", 300, 1, 1}),
                         support::CaseName{});

TEST_F(GameDataManagerTest, PauseStoresTheBoardAndARestartRestoresIt) {
    ConnectBoard(ExampleBoard());
    // Three coins added and one collected make a balance of 4, while the coins of this game count
    // only the collected one.
    store().AddMoney(3);
    store().CollectMoney();
    store().m_isOpenAchieve = 1;
    // The mode comes first because it sets the base speed, 2.7 for mode 1. SetDownSpeed(2048) then
    // raises it by the factor 1.2 to 3.24.
    store().GameModeInit(1);
    store().SetDownSpeed(2048);
    store().SaveDataForAppPause(640, 1);

    EXPECT_EQ(prefs().GetString("0"), "8:4");
    // The default "absent" tells an empty text that was stored from a key that does not exist.
    EXPECT_EQ(prefs().GetString("1", "absent"), "");
    EXPECT_EQ(prefs().GetString("2"), "2");
    EXPECT_EQ(prefs().GetString("3", "absent"), "");
    EXPECT_EQ(prefs().GetString("4"), "16");
    // Two bricks in column 0 and one each in columns 2 and 4 make 4.
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 4);
    // Thirteen counters, one for each power of two from 2 to 8192. The 5 belongs to 2, the 3 to 4,
    // and the 1 in eleventh place to 2048.
    EXPECT_EQ(prefs().GetString("BRICKNUMDIC"), "5:3:0:0:0:0:0:0:0:0:1:0:0");
    EXPECT_EQ(prefs().GetInt("BOOLCONTINUEGAME"), 1);

    Restart();
    const core::GameDataManager& s = store();
    // Empty columns come back as no entry at all, so only 0, 2 and 4 are left in the map.
    const core::BricksInfo expected = {{0, {8, 4}}, {2, {2}}, {4, {16}}};
    EXPECT_EQ(s.BricksInfo(), expected);
    EXPECT_EQ(s.BrickCount(), 4);
    EXPECT_EQ(s.BrickNumDic().at(2), 5);
    EXPECT_EQ(s.BrickNumDic().at(2048), 1);
    // Values that had no counter in the snapshot are present after a restart with 0, so a lookup
    // by any of the thirteen values succeeds.
    EXPECT_EQ(s.BrickNumDic().at(8192), 0);
    EXPECT_EQ(s.BrickNumDic().size(), 13u);
    EXPECT_EQ(s.Score(), 640);
    EXPECT_EQ(s.Money(), 4);
    EXPECT_EQ(s.GetMoney(), 1);
    EXPECT_FLOAT_EQ(s.DownValue(), 37.5f);
    EXPECT_FLOAT_EQ(s.DownSpeed(), 2.7f * 1.2f);
    EXPECT_EQ(s.IsOpenAchieve(), 1);
    EXPECT_EQ(s.m_BoolContineGame, 1);
    // Hard mode stays hard: base speed and push-back come from the stored mode.
    EXPECT_FLOAT_EQ(s.m_DownSpeedDef, 2.7f);
    EXPECT_FLOAT_EQ(s.HitValue(), 10.f);
}

TEST_F(GameDataManagerTest, AColumnWithoutAListLosesItsKey) {
    ConnectBoard(ExampleBoard());
    store().SaveDataForAppPause(10, 0);
    BoardSnapshot board = ExampleBoard();
    // The first save stored "16" under key 4. The second has to remove that key, or the old brick
    // would come back with the next restore.
    board.columns.erase(4);
    ConnectBoard(board);
    store().SaveDataForAppPause(10, 0);
    EXPECT_FALSE(prefs().HasKey("4"));
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 3);
}

TEST_F(GameDataManagerTest, GameOverClosesTheGameAndKeepsTheBest) {
    ConnectBoard(ExampleBoard());
    store().GameModeInit(1);
    store().SetDownSpeed(4096);
    // A pause save first, so that there are stored board keys for the game over to leave behind.
    store().SaveDataForAppPause(800, 0);
    // The best score starts below the final 1200, so the save has to raise it.
    store().m_MaxScore = 1000;
    store().SaveDataForGameOver(1200, 2, 0);

    EXPECT_EQ(prefs().GetInt("MAXSCORE"), 1200);
    // For the keys expected to be 0 the default is -1, so a key that was never written cannot pass
    // as a zero.
    EXPECT_EQ(prefs().GetInt("SCORE", -1), 0);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT", -1), 0);
    EXPECT_EQ(prefs().GetInt("GETMONEY", -1), 0);
    EXPECT_EQ(prefs().GetInt("C_ISOPENACHIEVE", -1), 0);
    EXPECT_FLOAT_EQ(prefs().GetFloat("DOWNVALUE", -1), 0.f);
    // SetDownSpeed(4096) had changed the speed; the end of the game puts it back to the base speed
    // of mode 1, both in the preferences and in the running store.
    EXPECT_FLOAT_EQ(prefs().GetFloat("DOWNSPEED"), 2.7f);
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f);
    // The snapshot keys are left as they were; BRICKCOUNT 0 makes the next start ignore them.
    EXPECT_EQ(prefs().GetString("0"), "8:4");

    Restart();
    EXPECT_EQ(store().BrickCount(), 0);
    EXPECT_TRUE(store().BricksInfo().empty());
    EXPECT_EQ(store().MaxScore(), 1200);
    EXPECT_EQ(store().Score(), 0);
}

TEST_F(GameDataManagerTest, FinishedGameCountersFollowStateAndContinue) {
    struct Case {
        int mode;
        int state;
        int continueGame;
        int normal;
        int hard;
    };
    const Case cases[] = {
        {0, 2, 1, 0, 0},  // game over with no continue left: not counted
        {0, 2, 0, 1, 0},  // declined a continue
        {0, 1, 1, 1, 0},  // closed
        {0, 0, 0, 0, 0},  // paused during play
        {1, 2, 0, 0, 1},  // hard mode counts apart
        {2, 2, 0, 0, 1},  // and so do levels
    };
    for (const Case& c : cases) {
        // Clear and Init give each row counters at zero. Without them the counts of earlier rows
        // would add up and the expected 0 and 1 would not hold.
        store().Clear();
        store().Init();
        store().GameModeInit(c.mode);
        store().SaveDataForGameOver(100, c.state, c.continueGame);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " state " + std::to_string(c.state) + " continue " +
                     std::to_string(c.continueGame));
        EXPECT_EQ(prefs().GetInt("NORMALMAXGAMETIMES"), c.normal);
        EXPECT_EQ(prefs().GetInt("HARDMAXGAMETIMES"), c.hard);
        // The shared counter rises with either kind of finished game. In each row at most one of
        // the two is 1, so their sum is the expected value.
        EXPECT_EQ(prefs().GetInt("GRADETIMERNEW"), c.normal + c.hard);
    }
}

TEST_F(GameDataManagerTest, TheOlderBestScoreKeyCountsWhenLarger) {
    struct Case {
        int upper;
        int older;
        int best;
    };
    for (const Case& c : {Case{500, 900, 900}, Case{900, 500, 900}, Case{0, 0, 0}}) {
        // Removes what the row before left behind, its saved best score above all.
        prefs().DeleteAll();
        prefs().SetInt("MAXSCORE", c.upper);
        prefs().SetInt("MaxScore", c.older);
        Restart();
        EXPECT_EQ(store().MaxScore(), c.best);
        // The score is 0, so the best score written to MAXSCORE can only come from the two keys
        // read at the start. With 500 and 900 stored, 900 moves over to it.
        store().SaveDataForGameOver(0, 2, 1);  // leaving to the home screen
        EXPECT_EQ(prefs().GetInt("MAXSCORE"), c.best);
        EXPECT_EQ(prefs().GetInt("MaxScore"), c.older) << "the older key is only read";
    }
}

TEST_F(GameDataManagerTest, UnlockingCostsCoinsOnceAndIsStoredAtOnce) {
    // Exactly the price used for NEON below: enough for that skin, too little for Wooden, and
    // nothing is left after the purchase.
    store().AddMoney(200);
    EXPECT_FALSE(store().SkinState(SkinType::NEON));
    EXPECT_TRUE(store().SkinMeetBuyCondition(SkinType::NEON));
    EXPECT_FALSE(store().SkinMeetBuyCondition(SkinType::Wooden));
    EXPECT_TRUE(store().MeetBuyCondition());

    EXPECT_TRUE(store().UnlockSkin(SkinType::NEON, 200));
    EXPECT_EQ(store().Money(), 0);
    // The price of 0 rules out missing coins as the reason for the refusal: a skin that is already
    // unlocked cannot be bought again.
    EXPECT_FALSE(store().UnlockSkin(SkinType::NEON, 0));
    EXPECT_EQ(store().Money(), 0);
    EXPECT_FALSE(store().SkinMeetBuyCondition(SkinType::NEON));
    EXPECT_FALSE(store().MeetBuyCondition());
    EXPECT_FALSE(store().UnlockSkin(SkinType::Wooden, 450)) << "not enough coins";
    EXPECT_FALSE(store().UnlockSkin(SkinType::Wooden, -5)) << "a negative price never pays the player";

    EXPECT_EQ(prefs().GetInt("MONEY", -1), 0);
    EXPECT_EQ(prefs().GetString("UNLOCKSKIN"), ":4:1:2:3");  // table order, leading colon

    Restart();  // no save in between: the purchase is kept
    EXPECT_TRUE(store().SkinState(SkinType::NEON));
    EXPECT_EQ(store().Money(), 0);
}

TEST_F(GameDataManagerTest, TheSkinInUseSurvivesARestartOnlyWhenUnlocked) {
    // A refused change must leave the skin in use as it was, which the next line checks.
    EXPECT_FALSE(store().UseSkin(SkinType::Wooden)) << "locked";
    EXPECT_EQ(store().UseSkinType(), SkinType::NOTEBOOK);
    // NIGHT can be used without a purchase, and the choice is stored by name straight away.
    EXPECT_TRUE(store().UseSkin(SkinType::NIGHT));
    EXPECT_EQ(prefs().GetString("USESKIN"), "NIGHT");
    Restart();
    EXPECT_EQ(store().UseSkinType(), SkinType::NIGHT);

    struct Case {
        const char* unlocked;
        const char* used;
        SkinType expected;
    };
    // Both keys accept a skin's name or its number. In the last row "x", "99" and the empty token
    // between the two colons are skipped, and the 7 after them still unlocks Wooden.
    const Case cases[] = {
        {":7", "Wooden", SkinType::Wooden},       // bought earlier, by number
        {":Wooden", "Wooden", SkinType::Wooden},  // by name
        {"", "Wooden", SkinType::NOTEBOOK},       // not unlocked
        {":7", "Marble", SkinType::NOTEBOOK},     // unknown name
        {":x:99::7", "7", SkinType::Wooden},      // unknown tokens are ignored
    };
    for (const Case& c : cases) {
        prefs().SetString("UNLOCKSKIN", c.unlocked);
        prefs().SetString("USESKIN", c.used);
        // The skin in use is checked against the unlocked ones when the store starts, so each row
        // needs its own restart.
        Restart();
        EXPECT_EQ(store().UseSkinType(), c.expected) << c.unlocked << " / " << c.used;
    }
}

TEST_F(GameDataManagerTest, CoinsAndSwitchesAreStoredAsTheyChange) {
    store().AddMoney(7);
    store().CollectMoney();
    store().AudioState(false);
    store().PhoneShakeState(false);
    // Seven added and one collected, in the preferences without any save. The game's own coins
    // stand at 1, as added coins do not count there.
    EXPECT_EQ(prefs().GetInt("MONEY"), 8);
    EXPECT_EQ(store().GetMoney(), 1);
    Restart();
    EXPECT_EQ(store().Money(), 8);
    EXPECT_FALSE(store().Audio());
    EXPECT_FALSE(store().PhoneShake());

    // The argument is the number of coins added: 8 and 4 make 12.
    store().DoubleMoney(4);
    EXPECT_EQ(prefs().GetInt("MONEY"), 12);
    // The sum of 12 and the largest int does not fit, and signed overflow is undefined in C++. The
    // balance has to stop at the largest int instead of turning negative.
    store().AddMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(store().Money(), std::numeric_limits<int>::max()) << "the balance saturates";
}

TEST_F(GameDataManagerTest, OneTimeFlagsAreStoredAtOnce) {
    store().CompleteCourse();
    store().GAOpen();
    store().GAFirstShoot();
    store().GAFirstTouch();
    // No save comes before the restart, so each flag must have been stored by its own call.
    Restart();
    EXPECT_TRUE(store().Course());
    EXPECT_EQ(store().m_ProcessOpen, 1);
    EXPECT_EQ(store().m_ProcessFirstShoot, 1);
    EXPECT_EQ(store().m_isFirstTouch, 1);
}

// 65 bricks in one column: more than play can ever leave there.
const std::string kFloodedColumn = [] {
    // One "2" and 64 times ":2" make the 65 values. The string lives as long as the program, so
    // the pointer a test case takes from it stays valid.
    std::string text = "2";
    for (int i = 1; i < 65; ++i) {
        text += ":2";
    }
    return text;
}();

// The texts stored under "0" and "BRICKNUMDIC". They are plain pointers, so whatever they point to
// must outlive the tests.
struct BadBoardCase {
    const char* name;
    const char* column0;
    const char* counters;
};

class BadStoredBoardTest : public GameDataManagerTest, public ::testing::WithParamInterface<BadBoardCase> {};

TEST_P(BadStoredBoardTest, StartsAFreshBoardAndSaysWhy) {
    const BadBoardCase& c = GetParam();
    // A count above zero is what makes the start read the board; with 0 the bad texts would be
    // ignored and nothing logged.
    prefs().SetInt("BRICKCOUNT", 3);
    // Score, coins of the game and descent get values other than zero, so that the reset along
    // with the board can be seen.
    prefs().SetInt("SCORE", 900);
    prefs().SetInt("GETMONEY", 2);
    prefs().SetFloat("DOWNVALUE", 40);
    prefs().SetString("0", c.column0);
    // A readable column next to the bad text. It must go too, since half a board is not restored.
    prefs().SetString("1", "4");
    prefs().SetString("BRICKNUMDIC", c.counters);
    // The balance does not belong to the board and has to survive the reset.
    prefs().SetInt("MONEY", 55);
    Restart();
    EXPECT_EQ(store().BrickCount(), 0);
    EXPECT_TRUE(store().BricksInfo().empty());
    EXPECT_TRUE(store().BrickNumDic().empty());
    EXPECT_EQ(store().Score(), 0);
    EXPECT_EQ(store().GetMoney(), 0);
    EXPECT_FLOAT_EQ(store().DownValue(), 0.f);
    EXPECT_EQ(store().Money(), 55) << "only the board is dropped";
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "a fresh board is started"));
}

// In each row one of the two texts is bad and the other is readable, so the case fails for a
// single reason. Of the negative values only -1 is allowed in a column, which is why "-2:4" is
// refused; 99999999999 is beyond an int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoredBoardTest,
    ::testing::Values(BadBoardCase{"letterInColumn", "8:x", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"emptyToken", "8::2", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"tooLargeForInt", "99999999999", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"fraction", "2.5", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"shortCounterTable", "8:2", "1:2:3"},
                      BadBoardCase{"floodedColumn", kFloodedColumn.c_str(), "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"letterInCounters", "8:2", "1:2:3:4:5:6:7:8:9:10:11:z:13"},
                      BadBoardCase{"notAPowerOfTwo", "8:3", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"zeroBrick", "0", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"negativeOtherThanSpent", "-2:4", "0:0:0:0:0:0:0:0:0:0:0:0:0"},
                      BadBoardCase{"negativeCounter", "8:2", "1:2:3:4:5:6:7:8:9:10:11:-12:13"}),
    support::CaseName{});

TEST_F(GameDataManagerTest, ReadableBoardTextsOfEveryShape) {
    struct Case {
        const char* counters;
        int counterOf8192;
    };
    // An empty table means all zero; tokens past the thirteenth are not read.
    for (const Case& c : {Case{"", 0}, Case{"1:2:3:4:5:6:7:8:9:10:11:12:13:junk:x", 13}}) {
        prefs().SetInt("BRICKCOUNT", 2);
        // Here -1 is a legal value and comes back unchanged. The other columns have no key in the
        // first round, which reads as empty and is no error.
        prefs().SetString("0", "-1:2");
        prefs().SetString("BRICKNUMDIC", c.counters);
        Restart();
        EXPECT_EQ(store().BrickCount(), 2) << c.counters;
        EXPECT_EQ(store().BricksInfo().at(0), (std::vector<int>{-1, 2}));
        EXPECT_EQ(store().BrickNumDic().size(), 13u);
        // The thirteenth token belongs to 8192, so the second text gives 13 and the junk behind it
        // does no harm.
        EXPECT_EQ(store().BrickNumDic().at(8192), c.counterOf8192);
    }
}

TEST_F(GameDataManagerTest, SpeedsThatAreNotNumbersFallBackToTheDefault) {
    // Mode 1 has the default speed 2.7 and mode 0 has 2.4, so the result also shows that the
    // fallback follows the stored mode.
    prefs().SetInt("GAMEMODE", 1);
    prefs().SetFloat("DOWNSPEED", std::nanf(""));  // refused by the preferences
    prefs().SetFloat("DOWNVALUE", std::numeric_limits<float>::infinity());
    Restart();
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f);
    EXPECT_FLOAT_EQ(store().DownValue(), 0.f);

    // The second round uses values the preferences do accept: a speed below zero and a text where
    // a number belongs. The store itself has to turn these down, and it logs the key.
    prefs().SetFloat("DOWNSPEED", -3);
    prefs().SetString("DOWNVALUE", "lots");
    Restart();
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f);
    EXPECT_FLOAT_EQ(store().DownValue(), 0.f);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "DOWNSPEED"));
}

// A number the game never writes (from an older game, another program or a damaged disk)
// gives its default and one line naming the key.
struct StoredNumberCase {
    const char* name;
    // Writes the bad value straight into the preferences. A function rather than a value, because
    // the cases store whole numbers, fractions and texts.
    std::function<void(engine::Preferences&)> store;
    const char* key;
    // Asked of the store after the restart; true when the bad value gave way to the default.
    std::function<bool(const core::GameDataManager&)> holdsDefault;
};

class StoredNumberTest : public GameDataManagerTest,
                         public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(StoredNumberTest, OutOfRangeGivesTheDefaultAndOneLine) {
    const StoredNumberCase& c = GetParam();
    // Written before the case's own value, so that the case about MONEY can overwrite it.
    prefs().SetInt("MONEY", 40);
    c.store(prefs());
    Restart();
    EXPECT_TRUE(c.holdsDefault(store()));
    // The quotes belong to the search text: without them MONEY would also be found in a line about
    // GETMONEY. Exactly one line is expected, so a value reported twice fails as well.
    EXPECT_EQ(log().Count(engine::LogLevel::Error, std::string("\"") + c.key + "\""), 1) << c.key;
    if (std::string_view(c.key) != "MONEY") {
        EXPECT_EQ(store().Money(), 40) << "only the bad value is replaced";
    }
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// A value of the wrong type counts as bad even if it could be converted: the text "1200" is not
// taken as a score, nor the whole number 3 as a speed. No case but the one for GAMEMODE touches
// the mode, so the default speed here is 2.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNumberTest,
    ::testing::Values(
        StoredNumberCase{"coinsOfAGameAtTheTopOfInt", [](auto& p) { p.SetInt("GETMONEY", kIntMax); },
                         "GETMONEY", [](const auto& s) { return s.GetMoney() == 0; }},
        StoredNumberCase{"negativeBalance", [](auto& p) { p.SetInt("MONEY", -25); }, "MONEY",
                         [](const auto& s) { return s.Money() == 0; }},
        StoredNumberCase{"bestScoreAsText", [](auto& p) { p.SetString("MAXSCORE", "1200"); }, "MAXSCORE",
                         [](const auto& s) { return s.MaxScore() == 0; }},
        StoredNumberCase{"negativeBestScore", [](auto& p) { p.SetInt("MaxScore", -1); }, "MaxScore",
                         [](const auto& s) { return s.MaxScore() == 0; }},
        StoredNumberCase{"unknownGameMode", [](auto& p) { p.SetInt("GAMEMODE", 9); }, "GAMEMODE",
                         [](const auto& s) { return s.GameMode() == 0 && s.HitValue() == 12.f; }},
        StoredNumberCase{"switchThatIsNeitherOnNorOff", [](auto& p) { p.SetInt("AUDIO", 5); }, "AUDIO",
                         [](const auto& s) { return s.Audio(); }},
        StoredNumberCase{"milestoneBeyondTheLast", [](auto& p) { p.SetInt("C_ISOPENACHIEVE", 3); },
                         "C_ISOPENACHIEVE", [](const auto& s) { return s.IsOpenAchieve() == 0; }},
        StoredNumberCase{"negativeCounter", [](auto& p) { p.SetInt("NORMALMAXGAMETIMES", -4); },
                         "NORMALMAXGAMETIMES", [](const auto& s) { return s.m_NormalMaxGameTimes == 0; }},
        StoredNumberCase{"speedOfNoLevel", [](auto& p) { p.SetFloat("DOWNSPEED", 400.f); }, "DOWNSPEED",
                         [](const auto& s) { return s.DownSpeed() == 2.4f; }},
        StoredNumberCase{"speedAsWholeNumber", [](auto& p) { p.SetInt("DOWNSPEED", 3); }, "DOWNSPEED",
                         [](const auto& s) { return s.DownSpeed() == 2.4f; }},
        StoredNumberCase{"descentFarPastTheBottom", [](auto& p) { p.SetFloat("DOWNVALUE", 1e9f); },
                         "DOWNVALUE", [](const auto& s) { return s.DownValue() == 0.f; }},
        StoredNumberCase{"negativeBrickCount", [](auto& p) { p.SetInt("BRICKCOUNT", -3); }, "BRICKCOUNT",
                         [](const auto& s) { return s.BrickCount() == 0; }},
        StoredNumberCase{"negativeScore", [](auto& p) { p.SetInt("SCORE", -70); }, "SCORE",
                         [](const auto& s) { return s.Score() == 0; }},
        StoredNumberCase{"skinInUseAsNumber", [](auto& p) { p.SetInt("USESKIN", 3); }, "USESKIN",
                         [](const auto& s) { return s.UseSkinType() == SkinType::NOTEBOOK; }}),
    support::CaseName{});

// The counterpart of the range checks: values right at the upper end must pass, so a limit drawn
// one step too tight shows up here. A milestone of 2 is kept, while 3 is refused above.
TEST_F(GameDataManagerTest, ValuesTheGameWritesAtTheirLimitsAreKept) {
    prefs().SetInt("MONEY", kIntMax);
    prefs().SetInt("GETMONEY", core::GameDataManager::kMaxGameCoins);
    prefs().SetInt("C_ISOPENACHIEVE", 2);
    prefs().SetInt("GAMEMODE", 1);
    // The base speed of mode 1 times 1.8 is 4.86. The mode is stored with it because it determines
    // the base speed.
    prefs().SetFloat("DOWNSPEED", 2.7f * 1.8f);
    Restart();
    EXPECT_EQ(store().Money(), kIntMax);
    EXPECT_EQ(store().GetMoney(), core::GameDataManager::kMaxGameCoins);
    EXPECT_EQ(store().IsOpenAchieve(), 2);
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f * 1.8f);
    // Keeping a value is silent; a line in the log would mean that one of them was taken for
    // damaged.
    EXPECT_FALSE(log().HasAny(engine::LogLevel::Error));
}

TEST_F(GameDataManagerTest, AHugeUnreadableColumnIsLoggedByAShortPrefix) {
    prefs().SetInt("BRICKCOUNT", 1);
    // All digits, but far too large for an int. The log line has to give the length and only a
    // short part of the text, or one damaged key would write a megabyte to the log.
    prefs().SetString("0", std::string(1'000'000, '7'));
    Restart();
    EXPECT_EQ(store().BrickCount(), 0);
    const auto errors = log().Lines(engine::LogLevel::Error);
    // Stops the test when there is no line, since front() on an empty list is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors.front().size(), 300u);
    EXPECT_NE(errors.front().find("1000000 characters"), std::string::npos) << errors.front();
}

TEST_F(GameDataManagerTest, ClearForgetsEverything) {
    store().AddMoney(5);
    store().CompleteCourse();
    store().Clear();
    // The restart shows that the stored values are gone too, and not just those in memory.
    Restart();
    EXPECT_EQ(store().Money(), 0);
    EXPECT_FALSE(store().Course());
}

}  // namespace
