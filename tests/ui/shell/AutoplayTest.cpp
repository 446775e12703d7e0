// Autoplay plays whole games through the screens and reports each one.

#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "support/ShellFixture.h"
#include "ui/autoplay/ShooterAutoplay.h"

namespace {

// Lets autoplay run whole games and checks the report of each. Play passes one callback that
// collects reports and one that marks the end, then steps the engine until the mark is set. The
// tests compare the reports with each other and with the stored preferences.
class AutoplayTest : public ShellTest {
protected:
    std::vector<foundation::GameReport> Play(int count) {
        std::vector<foundation::GameReport> games;
        bool done = false;
        ui::StartAutoplay(
            e(), count, [&](const foundation::GameReport& g) { games.push_back(g); }, [&] { done = true; });
        // The cap of 108,000 frames turns an autoplay that never finishes into a failed check
        // instead of an endless loop.
        for (int frame = 0; frame < 30 * 60 * 60 && !done; ++frame) {
            e().RunFrame();
        }
        EXPECT_TRUE(done);
        return games;
    }
};

TEST_F(AutoplayTest, AutoplayPlaysGamesThroughTheScreensAndReportsEach) {
    const std::vector<foundation::GameReport> games = Play(3);
    ASSERT_EQ(games.size(), 3u);
    int best = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const foundation::GameReport& g = games[i];
        EXPECT_EQ(g.game, static_cast<int>(i) + 1);
        EXPECT_GT(g.moves, 0);
        EXPECT_GT(g.frames, 0);
        EXPECT_GE(g.maxValue, 2);
        // Raised before the comparison, because a report's best already includes its own game.
        best = std::max(best, g.score);
        EXPECT_EQ(g.best, best) << "the best score is the best of the games so far";
        EXPECT_EQ(g.continues, 0) << "no advert, no continue";
        EXPECT_EQ(g.adverts, 0);
    }
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(prefs().GetInt("MAXSCORE"), best);
}

TEST_F(AutoplayTest, WithAdvertsAutoplayTakesTheContinueInEveryOtherGameAndClosesEveryAdvert) {
    StartAdverts(100);
    const std::vector<foundation::GameReport> games = Play(4);
    ASSERT_EQ(games.size(), 4u);
    // Every board fills with a video ready: the offer is taken in games 1 and 3.
    const int continues = static_cast<int>(config::RunningConfig(e())->continueCount);
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The index starts at 0, so even values are games 1 and 3.
        EXPECT_EQ(games[i].continues, i % 2 == 0 ? continues : 0);
        // Each continue costs one video and the end of the game adds an interstitial: one continue
        // means at least 2 adverts, none at least 1.
        EXPECT_GE(games[i].adverts, games[i].continues + 1) << "its videos and its game over's interstitial";
    }
    EXPECT_GT(prefs().GetInt("RewardShowCount"), 0);
    EXPECT_GT(prefs().GetInt("InterstitialShowCount"), 0);
    EXPECT_FALSE(AdvertOnScreen()) << "the last advert was closed";
}

}  // namespace
