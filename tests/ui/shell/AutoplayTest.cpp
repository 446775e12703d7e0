// Autoplay plays whole games through the screens and reports each one.

#include "support/ShellFixture.h"
#include "ui/autoplay/ShooterAutoplay.h"

namespace {

TEST_F(ShellTest, AutoplayPlaysGamesThroughTheScreensAndReportsEach) {
    std::vector<foundation::GameReport> games;
    bool done = false;
    ui::StartAutoplay(
        e(), 3, [&](const foundation::GameReport& g) { games.push_back(g); }, [&] { done = true; });
    for (int frame = 0; frame < 30 * 60 * 60 && !done; ++frame) {
        e().RunFrame();
    }
    ASSERT_TRUE(done);
    ASSERT_EQ(games.size(), 3u);
    int best = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const foundation::GameReport& g = games[i];
        EXPECT_EQ(g.game, static_cast<int>(i) + 1);
        EXPECT_GT(g.moves, 0);
        EXPECT_GT(g.frames, 0);
        EXPECT_GE(g.maxValue, 2);
        best = std::max(best, g.score);
        EXPECT_EQ(g.best, best) << "the best score is the best of the games so far";
    }
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(prefs().GetInt("MAXSCORE"), best);
}

}  // namespace
