// The shooter's invariants hold after every frame of a played game, and each one catches the
// fault it is there for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/coins/MoneyManager.h"
#include "core/playloop/ShooterInvariants.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

// Checks that the list of broken invariants stays empty during real play and names the right fault
// when one is planted. The fault tests bring a small board to rest, make sure it has no failures,
// change one thing by hand and look for a piece of the expected message. They run no frame after
// the change, so the game cannot react to it first.
class ShooterInvariantsTest : public ShooterSceneTest {
protected:
    [[nodiscard]] std::vector<std::string> Failures() { return ShooterInvariantFailures(engine()); }

    [[nodiscard]] bool Says(const std::string& part) {
        const auto failures = Failures();
        // One matching line is enough; a planted fault may break further invariants and add lines
        // of its own.
        return std::any_of(failures.begin(), failures.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    }

    /// A board at rest with the player in control.
    void AtRest(const std::vector<std::vector<int>>& columns) {
        StartPlaying();
        Place(columns);
        play().ChangeState(GameState::Handle);
        // A failure here leaves only this helper. The test body still runs on, but the test is
        // already marked as failed.
        ASSERT_EQ(Failures(), std::vector<std::string>{});
    }
};

TEST_F(ShooterInvariantsTest, HoldAfterEveryFrameOfPlay) {
    StartPlaying();
    for (int shot = 0; shot < 60 && play().State() != GameState::GameOver; ++shot) {
        TapColumn(shot % 5);
        // Sixty shots with 40 frames each give up to 2400 checks. The first failing frame stops
        // the test, so the message names where the rule first broke.
        for (int frame = 0; frame < 40; ++frame) {
            engine().RunFrame();
            ASSERT_EQ(Failures(), std::vector<std::string>{}) << "shot " << shot << ", frame " << frame;
        }
    }
}

TEST_F(ShooterInvariantsTest, ABrickThatForgotItsRow) {
    AtRest({{2, 4}});
    // The message gives the place in the column list first and the brick's own idea of its row
    // second.
    play().m_BricksDic[0][1]->m_Index = 3;
    EXPECT_TRUE(Says("column 0 row 1 says it is at column 0 row 3"));
}

TEST_F(ShooterInvariantsTest, ABrickHangingBelowAGap) {
    AtRest({{2, 4}});
    // The brick is still second in its list but stands at the third cell, which leaves row 1
    // empty.
    play().m_BricksDic[0][1]->gameObject().transform.localPosition = CellPosition(0, 2);
    EXPECT_TRUE(Says("not at its cell"));
}

TEST_F(ShooterInvariantsTest, AValueNoBrickCanShow) {
    AtRest({{2, 8}});
    play().m_BricksDic[0][1]->m_Number = 12;
    EXPECT_TRUE(Says("holds 12"));
}

TEST_F(ShooterInvariantsTest, ADescentBelowZero) {
    AtRest({{2}});
    play().m_DownValue = -1;
    EXPECT_TRUE(Says("the descent is"));
}

TEST_F(ShooterInvariantsTest, TwoCoinsOnTheBoard) {
    AtRest({{2}});
    // One coin shown the regular way is allowed; only the second, switched on by hand, breaks the
    // rule.
    MoneyManager::Instance(engine())->Show(1, 0);
    EXPECT_EQ(Failures(), std::vector<std::string>{});
    auto& second = engine().CreateObject("SecondCoin").AddComponent<MoneyManager>();
    second.m_State = true;
    EXPECT_TRUE(Says("2 coins on the board"));
}

TEST_F(ShooterInvariantsTest, AFinishedGameAboveTheBestScore) {
    AtRest({{2}});
    play().m_Score = store().MaxScore() + 10;
    // Changing the state alone does not record the score, so the best score stays 10 below it.
    play().ChangeState(GameState::GameOver);
    EXPECT_TRUE(Says("above the best score"));
}

}  // namespace
}  // namespace core::testing
