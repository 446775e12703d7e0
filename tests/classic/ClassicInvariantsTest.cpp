// The classic mode's invariants hold after every frame of play, and each one catches its fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/Autoplay.h"
#include "classic/ClassicInvariants.h"
#include "classic/tileBlockItem.h"
#include "support/ClassicSceneFixture.h"

namespace classic::testing {
namespace {

// Runs the mode's own consistency checks, which return a list of messages that is empty when all
// is well. One test lets the autoplayer finish two games and checks after each frame; the others
// break a single rule on purpose and expect exactly one message. Exact lists also show that one
// fault does not set off further messages.
class ClassicInvariantsTest : public ClassicSceneTest {
protected:
    [[nodiscard]] std::vector<std::string> Failures() { return ClassicInvariantFailures(engine()); }
};

TEST_F(ClassicInvariantsTest, HoldAfterEveryFrameOfPlay) {
    Enter();
    ClassicAutoplay player;
    int games = 0;
    // Two finished games take the checks through a restart as well; the frame limit stops a run
    // that never gets there.
    for (int frame = 0; frame < 20'000 && games < 2; ++frame) {
        games += player.Step(engine()) ? 1 : 0;
        engine().RunFrame();
        // Stops at the first bad frame, whose number is then in the output.
        ASSERT_EQ(Failures(), std::vector<std::string>{}) << "frame " << frame;
    }
    EXPECT_EQ(games, 2);
}

TEST_F(ClassicInvariantsTest, ATileMissingOnScreen) {
    Saved("0,2|5,4", 10);
    Enter();
    ASSERT_EQ(Failures(), std::vector<std::string>{});
    // Removes only the object on screen. The board still counts both tiles, which produces the
    // mismatch.
    engine().Destroy(&gm().allTile.front()->gameObject());
    engine().RunFrame();
    EXPECT_EQ(Failures(), std::vector<std::string>{"1 tiles on screen for 2 on the board"});
}

TEST_F(ClassicInvariantsTest, AScoreAboveTheBest) {
    Saved("0,2|5,4", 10);
    Enter();
    // Puts the best below the resumed score of 10. No frame runs before the check, so the scene
    // cannot update the stored best in between.
    engine().prefs().SetInt(kHighScoreKey, 5);
    EXPECT_EQ(Failures(), std::vector<std::string>{"the score 10 is above the best score 5"});
}

}  // namespace
}  // namespace classic::testing
