// The level table and the preparation of one level.

#include "core/nextvalue/GameLevelManger.h"
#include "support/ShooterDataFixture.h"

namespace {

// Checks what Init and RefreshLevelData leave in the level component's public fields and in the
// log. The constructor adds the component because levels() dereferences the result of Instance
// without a check. Mode and level come from the store, so a test has to set them before it calls
// Init.
class GameLevelMangerTest : public ShooterDataTest {
protected:
    GameLevelMangerTest() { engine().Find("GameManager")->AddComponent<core::GameLevelManger>(); }
    core::GameLevelManger& levels() { return *core::GameLevelManger::Instance(engine()); }
};

TEST_F(GameLevelMangerTest, PreparesTheStoredLevelInLevelMode) {
    store().GameModeInit(2);
    store().SelectLevel(3);
    levels().Init();
    EXPECT_GE(levels().m_levelData.size(), 3u);
    EXPECT_EQ(levels().m_CurLevel, 3);
    ASSERT_EQ(levels().m_CurValuePercent.size(), 13u);
    EXPECT_EQ(levels().m_CurValuePercent.front().Value, 2);
    EXPECT_EQ(levels().m_CurValuePercent.back().Value, 8192);
    // "32,16,8,16,32,4,8,2,8,4,2,,,,2": three rows of five, empty cells as 0.
    EXPECT_EQ(levels().m_CurBricksDic.at(0), (std::vector<int>{32, 4, 2}));
    // Column 2 takes the entries at index 2, 7 and 12 of the text: 8, 2 and an empty one. The 0
    // holds the empty cell's place, so the column still has three rows.
    EXPECT_EQ(levels().m_CurBricksDic.at(2), (std::vector<int>{8, 2, 0}));
    EXPECT_EQ(levels().m_CurMission, core::Missiontype::Position);
    EXPECT_EQ(levels().m_MissionData.at(2), 128);
    EXPECT_GT(levels().m_CurReward, 0);
}

// Without a stored level mode Init still loads the table, but it selects no level and builds no
// columns.
TEST_F(GameLevelMangerTest, OtherModesPrepareNothing) {
    levels().Init();
    EXPECT_FALSE(levels().m_levelData.empty());
    EXPECT_EQ(levels().m_CurLevel, 0);
    EXPECT_TRUE(levels().m_CurBricksDic.empty());
}

TEST_F(GameLevelMangerTest, BadLevelsAreLoggedAndLeftOut) {
    levels().Init();
    levels().RefreshLevelData(0);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "GameLevelManger.GetLevelData args is error, value = 0"));
    levels().RefreshLevelData(999);
    EXPECT_TRUE(
        log().Has(engine::LogLevel::Error, "GameLevelManger.GetLevelData args is error, value = 999"));
    EXPECT_EQ(levels().m_CurLevel, 0);

    // Replacing the whole table with one hand-made level makes RefreshLevelData(1) read exactly
    // these fields.
    core::ShootLevel odd;
    odd.Level = 1;
    odd.Picture = "2,4";
    odd.type = core::Missiontype::Mergenum;
    odd.detail = "16,3,32";
    levels().m_levelData = {{1, odd}};
    levels().RefreshLevelData(1);
    EXPECT_TRUE(
        log().Has(engine::LogLevel::Error, "GameLevelManger.RefreshLevelData level.detail error 不是偶数"));
    // The detail is read in pairs: 16 goes with 3, while the trailing 32 has no partner and is
    // dropped. The pair before it survives the error.
    EXPECT_EQ(levels().m_MissionData, (std::map<int, int>{{16, 3}}));

    odd.Picture = "";
    levels().m_levelData = {{1, odd}};
    levels().RefreshLevelData(1);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error,
                          "GameLevelManger.RefreshLevelData json data Picture error,value ="));
    // A refused picture leaves no columns at all, whatever the refresh with "2,4" had put there.
    EXPECT_TRUE(levels().m_CurBricksDic.empty());
}

}  // namespace
