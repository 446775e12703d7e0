// Canvas fitting for both screen shapes with the red-packet buttons on the board, the
// autoplayer, and a game resumed by a fresh run from the saved preferences.

#include <gtest/gtest.h>

#include "classic/Autoplay.h"
#include "classic/TileStyleHolder.h"
#include "engine/ui/Canvas.h"
#include "redpacket/RedPacketManager.h"
#include "support/CaseName.h"
#include "support/ClassicSceneFixture.h"
#include "support/TempDir.h"

namespace classic::testing {
namespace {

// Checks that both canvases take the scaling meant for a tablet or phone screen, that the
// autoplayer picks sensible moves and plays past a game over, and that a second engine picks up
// the first one's game. The canvas cases come in through a parameterised fixture, which opens the
// scene at the given screen size. The autoplayer runs in lockstep with the engine, one step before
// each frame. The resume test links two engines through nothing but a shared preferences
// directory, so the first has to be gone before the second opens it.
struct FitCase {
    const char* name;
    engine::Vec2 screen;
    float match;
    float redWidth;
    const char* logLine;
};

class CanvasFitTest : public ClassicSceneTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // GetParam() is static in GoogleTest and its value is set before the fixture is built, so it
    // can be used here although the parameter base is constructed after ClassicSceneTest.
    CanvasFitTest() : ClassicSceneTest(GetParam().screen) {}
};

TEST_P(CanvasFitTest, BothCanvasesFollowTheScreenShape) {
    const FitCase& c = GetParam();
    Enter();
    // The scene's red-packet layer: the canvas that holds the red-packet manager's object.
    redpacket::RedPacketManager& manager = *redpacket::RedPacketManager::Instance(engine());
    auto& red = *manager.gameObject().parent()->GetComponent<engine::CanvasScaler>();
    auto* game = engine().Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(game->matchWidthOrHeight, c.match);
    EXPECT_EQ(red.matchWidthOrHeight, c.match);
    EXPECT_EQ(red.referenceResolution.x, c.redWidth);
    EXPECT_EQ(red.referenceResolution.y, 1920);
    EXPECT_TRUE(Logged(engine::LogLevel::Debug, c.logLine));
    EXPECT_TRUE(Logged(engine::LogLevel::Debug, "redAnchor"));

    // The anchor lies on the game canvas and the buttons on the red-packet canvas. The two are
    // scaled separately, so their places can be compared in world space but not by local
    // positions.
    const engine::Vec3 anchor =
        engine().Find("Canvas/MainPanel/GameFieldParent/RedPacketAnchor")->WorldPosition();
    for (const char* path : {"RedPacket/Parent/GetAD", "RedPacket/Parent/GetCash"}) {
        engine::GameObject* button = red.gameObject().Find(path);
        ASSERT_NE(button, nullptr) << path;
        const engine::Vec3 at = button->WorldPosition();
        EXPECT_NEAR(at.x, anchor.x, 0.5f) << path;
        EXPECT_NEAR(at.y, anchor.y, 0.5f) << path;
        EXPECT_FLOAT_EQ(button->transform.localScale.x, 0.85f);
    }
}

// The two shapes differ in both settings: the tablet matches 1 with a red-packet width of 1080,
// the phone matches 0 with 916. The reference height stays 1920 in both.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFitTest,
                         ::testing::Values(FitCase{"Tablet", {1024, 1366}, 1.0f, 1080, "isPad"},
                                           FitCase{"Phone", {1080, 1920}, 0.0f, 916, "isNotPad"}),
                         support::CaseName{});

TEST(ChooseMove, PrefersTheMoveThatEmptiesTheBoardAndAvoidsUp) {
    Board board;
    board.Place(0, 2);
    // Up would merge this pair just as well and also leave one tile, so the expected Down shows
    // which of two equal results is preferred. Right moves both tiles but merges nothing.
    board.Place(4, 2);  // a vertical pair: down merges it
    EXPECT_EQ(ChooseMove(board), MoveDirection::Down);
    Board onlyUp;
    // Two full bottom rows, 8 16 8 16 over 2 4 2 4, have no equal neighbours and no gaps. Left,
    // right and down therefore change nothing, and up is taken because it is the one move left.
    onlyUp.Place(12, 2);
    onlyUp.Place(13, 4);
    onlyUp.Place(14, 2);
    onlyUp.Place(15, 4);
    onlyUp.Place(8, 8);
    onlyUp.Place(9, 16);
    onlyUp.Place(10, 8);
    onlyUp.Place(11, 16);
    EXPECT_EQ(ChooseMove(onlyUp), MoveDirection::Up);
    EXPECT_EQ(ChooseMove(Board{}), std::nullopt);
}

TEST_F(ClassicSceneTest, AutoplayFinishesAGameReportsItOnceAndStartsTheNext) {
    // Close to the end: only the top row can still merge.
    Saved("0,2|1,2|2,8|3,16|4,64|5,128|6,256|7,32|8,128|9,256|10,512|11,1024|12,2|13,4|14,8|15,16", 100);
    Enter();
    ClassicAutoplay player;
    std::vector<foundation::GameReport> reports;
    const engine::ObjectId firstGame = gm().Id();
    int frame = 0;
    // The loop runs on after the report until another manager has replaced the first, which proves
    // the restart. The limit of 3000 frames keeps a stuck player from hanging the test.
    for (; frame < 3000 && (reports.empty() || OldGameManager::Instance(engine())->Id() == firstGame);
         ++frame) {
        if (auto report = player.Step(engine())) {
            reports.push_back(*report);
        }
        engine().RunFrame();
    }
    ASSERT_EQ(reports.size(), 1u);
    const foundation::GameReport& r = reports[0];
    EXPECT_EQ(r.game, 1);
    // The count is a lower bound: merging to the right leaves the gap beside the new 4, where a
    // spawned 4 could merge once more before the game ends.
    EXPECT_GE(r.moves, 1);
    EXPECT_EQ(r.maxValue, 1024);
    EXPECT_GE(r.score, 104);
    EXPECT_EQ(r.best, engine().prefs().GetInt(kHighScoreKey));
    EXPECT_GT(r.frames, r.moves);
    EXPECT_EQ(ToJsonLine(r), "{\"game\":1,\"mode\":\"classic\",\"score\":" + std::to_string(r.score) +
                                 ",\"best\":" + std::to_string(r.best) +
                                 ",\"moves\":" + std::to_string(r.moves) +
                                 ",\"maxValue\":1024,\"frames\":" + std::to_string(r.frames) +
                                 ",\"continues\":0,\"adverts\":0,\"redPackets\":0,\"cash\":0.0}");

    // The restart was tapped: a fresh game runs and the player goes on with it.
    engine().RunFrames(3);
    EXPECT_EQ(gm().State, GameState::Playing);
    // The default of -1 tells a flag that was reset to 0 from one that was never written.
    EXPECT_EQ(engine().prefs().GetInt(kRestartKey, -1), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(player.Step(engine()).has_value());
        engine().RunFrame();
    }
    EXPECT_GT(gm().moveCount(), 5);
}

TEST(ClassicResume, AGameLeftMidwayResumesInTheNextRun) {
    const support::TempDir dir("classic-resume");
    std::vector<int> cells;
    int score = 0;
    {
        const auto made =
            support::MakeEngine({.seed = 3, .makeServices = support::MakeModeServices}, dir.path());
        engine::Engine& run = *made;
        RegisterClassicScene(run);
        run.LoadScene(kSceneName);
        run.RunFrames(3);
        auto& gm = *OldGameManager::Instance(run);
        // The score has to be above 0 before leaving, because a stored score of 0 makes the next
        // entry start a new game. Down and left alternate, with ten frames after each key for the
        // move to finish.
        for (int i = 0; i < 30 && (gm.moveCount() < 5 || ScoreTracker::Instance(run)->Score() == 0); ++i) {
            const engine::Key key = i % 2 == 0 ? engine::Key::Down : engine::Key::Left;
            run.input().KeyDown(key);
            run.RunFrame();
            run.input().KeyUp(key);
            run.RunFrames(10);
        }
        ASSERT_GT(ScoreTracker::Instance(run)->Score(), 0);
        for (int i = 0; i < kCellCount; ++i) {
            cells.push_back(gm.board().ValueAt(i));
        }
        score = ScoreTracker::Instance(run)->Score();
    }
    {
        // The same directory is what carries the game over. The first engine was destroyed at the
        // end of its block, so nothing in memory can supply the board.
        const auto made =
            support::MakeEngine({.seed = 3, .makeServices = support::MakeModeServices}, dir.path());
        engine::Engine& run = *made;
        RegisterClassicScene(run);
        run.LoadScene(kSceneName);
        run.RunFrames(3);
        std::vector<int> resumed;
        for (int i = 0; i < kCellCount; ++i) {
            resumed.push_back(OldGameManager::Instance(run)->board().ValueAt(i));
        }
        EXPECT_EQ(resumed, cells);
        EXPECT_EQ(ScoreTracker::Instance(run)->Score(), score);
    }
}

}  // namespace
}  // namespace classic::testing
