// The game's resolution of thousands of seeded random boards, compared with a reference model
// of the merge rules (MergeModel.h): tie-breaks, chains, triples, spent bricks, the bonus clear,
// the score and the push-backs must all come out as the rules say.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/merge/MergeModel.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

using Columns = std::vector<std::vector<int>>;

std::string Show(const Columns& columns) {
    std::ostringstream out;
    for (const auto& column : columns) {
        out << "[";
        for (std::size_t i = 0; i < column.size(); ++i) {
            out << (i > 0 ? "," : "") << column[i];
        }
        out << "]";
    }
    return out.str();
}

/// Boards that merge a lot: few values, equal neighbours everywhere, now and then a brick just
/// below the largest value (for over-limit merges and the bonus clear) or a spent one.
Columns RandomBoard(std::mt19937& random) {
    const std::vector<int> common = {2, 2, 4, 4, 8, 16};
    const std::vector<int> rare = {4096, 8192, 8192, -1, 32, 64};
    std::uniform_int_distribution<int> height(0, 6);
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> percent(0, 99);
    Columns board(5);
    for (auto& column : board) {
        const int rows = height(random);
        for (int row = 0; row < rows; ++row) {
            column.push_back(percent(random) < 8 ? rare[pick(random)] : common[pick(random)]);
        }
    }
    return board;
}

class MergeModelTest : public ShooterSceneTest {
protected:
    MergeModelTest() {
        StartPlaying();
        store().m_DownSpeed = 0;      // the board stands still: the descent is push-backs only
        store().m_isOpenAchieve = 2;  // no milestone notice interrupts the passes
    }
};

TEST_F(MergeModelTest, TheGameResolvesRandomBoardsAsTheRulesSay) {
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> column(0, 4);
    std::uniform_int_distribution<int> descent(0, 100);
    std::bernoulli_distribution hit(0.5);
    constexpr int kBoards = 2000;
    int merged = 0;
    for (int board = 0; board < kBoards; ++board) {
        const Columns start = RandomBoard(random);
        const int lastShot = column(random);
        const bool shot = hit(random);
        const float down = static_cast<float>(descent(random));

        MergeModel model(
            start, {play().m_MaxValue, play().m_MaxValueScore, play().m_HitValue, play().m_CombineValue});
        model.descent = down;
        model.Resolve(lastShot, shot);

        const int scoreBefore = play().m_Score;
        play().m_DownValue = down;
        play().m_ContentRoot->transform.localPosition = {0, -down, 0};
        play().m_Hit = shot;
        Resolve(start, lastShot);
        ASSERT_EQ(play().State(), GameState::Handle) << "board " << board << ": " << Show(start);
        const std::string what = "board " + std::to_string(board) + " " + Show(start) + ", shot into " +
                                 std::to_string(lastShot) + (shot ? " with" : " without") + " its push-back";
        ASSERT_EQ(Show(Values()), Show(model.Values())) << what;
        ASSERT_EQ(play().m_Score - scoreBefore, model.score) << what;
        ASSERT_NEAR(play().m_DownValue, model.descent, 1e-3) << what;
        merged += model.score > 0 ? 1 : 0;
    }
    EXPECT_GT(merged, kBoards / 2) << "most boards merge something";
}

}  // namespace
}  // namespace core::testing
