// The merge rules on plain column lists: who has equal neighbours, who absorbs whom, the
// tie-breaks by the last shot's column, chains and rings, and the saturated arithmetic.

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <vector>

#include "core/merge/MergeRules.h"
#include "core/merge/MergeValue.h"
#include "support/CaseName.h"

namespace core {
namespace {

struct Cell {
    int m_Array = 0;
    int m_Index = 0;
    int m_Number = 0;
    int m_Count = 0;
};

/// A board from columns of values, top first (columns 0 … 4).
class Board {
public:
    explicit Board(const std::vector<std::vector<int>>& columns) {
        for (int c = 0; c < 5; ++c) {
            auto& list = board[c];
            if (c >= static_cast<int>(columns.size())) {
                continue;
            }
            for (int r = 0; r < static_cast<int>(columns[static_cast<std::size_t>(c)].size()); ++r) {
                cells.push_back({c, r, columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], 0});
                list.push_back(&cells.back());
            }
        }
    }
    Cell& at(int c, int r) { return *BrickAt(board, c, r); }

    std::deque<Cell> cells;  // stable addresses
    Columns<Cell> board;
};

TEST(MergeRules, NeighbourCountsFollowEqualDirectNeighboursOnly) {
    // Column 1: 4 over 4 over 8; columns 0 and 2 hold a 4 beside the upper one; an 8 one
    // row off is no neighbour; a spent brick (−1) between two 8s keeps them apart.
    Board b({{4, -1}, {4, 4, 8}, {4, 8}, {}, {8, -1, 8}});
    const std::vector<Cell*> changed = FindEqualNeighbours(b.board);
    EXPECT_EQ(b.at(1, 0).m_Count, 3);  // left, right, below
    EXPECT_EQ(b.at(0, 0).m_Count, 1);
    EXPECT_EQ(b.at(2, 0).m_Count, 1);
    EXPECT_EQ(b.at(1, 1).m_Count, 1);
    EXPECT_EQ(b.at(1, 2).m_Count, 0);
    EXPECT_EQ(b.at(4, 0).m_Count, 0);
    EXPECT_EQ(b.at(4, 2).m_Count, 0);
    EXPECT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed.front(), &b.at(0, 0));  // column order, then row order
}

struct PairCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    int lastSelect;
    int absorberColumn, absorberRow;
    int moverColumn, moverRow;
    MergeDir moverDir;
};

class PairTieBreak : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTieBreak, OneAbsorbsAndTheOtherMovesIntoIt) {
    const PairCase& t = GetParam();
    Board b(t.columns);
    (void)FindEqualNeighbours(b.board);
    const MergeChoice absorber = ChooseMerge(b.board, b.at(t.absorberColumn, t.absorberRow), t.lastSelect);
    const MergeChoice mover = ChooseMerge(b.board, b.at(t.moverColumn, t.moverRow), t.lastSelect);
    EXPECT_EQ(absorber.action, MergeAction::Absorb) << t.name;
    EXPECT_EQ(mover.action, MergeAction::Move) << t.name;
    EXPECT_EQ(mover.dir, t.moverDir) << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairTieBreak,
    ::testing::Values(
        PairCase{"vertical: the upper absorbs", {{}, {}, {8, 2, 2}}, 2, 2, 1, 2, 2, MergeDir::Up},
        PairCase{"shot into the right column", {{}, {4}, {4}}, 2, 2, 0, 1, 0, MergeDir::Right},
        PairCase{"shot into the left column", {{}, {4}, {4}}, 1, 1, 0, 2, 0, MergeDir::Left},
        PairCase{"shot further right", {{4}, {4}, {}, {}, {2}}, 4, 1, 0, 0, 0, MergeDir::Right},
        PairCase{"shot further left", {{2}, {}, {}, {4}, {4}}, 0, 3, 0, 4, 0, MergeDir::Left}),
    support::CaseName{});

TEST(MergeRules, MiddleOfThreeInARowAbsorbsBoth) {
    Board b({{16}, {16}, {16}});
    (void)FindEqualNeighbours(b.board);
    EXPECT_EQ(ChooseMerge(b.board, b.at(1, 0), 0).action, MergeAction::Absorb);
    EXPECT_EQ(b.at(1, 0).m_Count, 2);
    EXPECT_EQ(ChooseMerge(b.board, b.at(0, 0), 0).dir, MergeDir::Right);
    EXPECT_EQ(ChooseMerge(b.board, b.at(2, 0), 0).dir, MergeDir::Left);
    EXPECT_EQ(MergedValue(16, b.at(1, 0).m_Count), 64);
}

TEST(MergeRules, ChainsAddOneDoublingPerBrickReachedThroughBusyNeighbours) {
    // A T of 2s: the centre (1,0) has three equal neighbours, (1,1) below it has two (centre
    // and (1,2)). From the centre the walk reaches (1,1) only: one extra doubling.
    Board b({{2}, {2, 2, 2}, {2}});
    const std::vector<Cell*> changed = FindEqualNeighbours(b.board);
    EXPECT_EQ(ChainDoublings(changed, b.at(1, 0)), 1);
    // An L of four in a column: (0,1) and (0,2) both have two; from (0,1) the walk reaches (0,2).
    Board l({{2, 2, 2, 2}});
    const std::vector<Cell*> column = FindEqualNeighbours(l.board);
    EXPECT_EQ(ChainDoublings(column, l.at(0, 1)), 1);
    EXPECT_EQ(ChainDoublings(column, l.at(0, 1), &l.at(0, 2)), 0);
}

TEST(MergeRules, RingOfEqualBricksEndsTheWalk) {
    Board b({{8, 8}, {8, 8}});
    const std::vector<Cell*> changed = FindEqualNeighbours(b.board);
    // Each of the three others is reached once: a finite walk with three extra doublings.
    EXPECT_EQ(ChainDoublings(changed, b.at(0, 0)), 3);
    // A crowded board of equal bricks ends too, each brick counted once.
    Board full({{2, 2, 2, 2, 2, 2, 2},
                {2, 2, 2, 2, 2, 2, 2},
                {2, 2, 2, 2, 2, 2, 2},
                {2, 2, 2, 2, 2, 2, 2},
                {2, 2, 2, 2, 2, 2, 2}});
    const std::vector<Cell*> all = FindEqualNeighbours(full.board);
    EXPECT_EQ(ChainDoublings(all, full.at(2, 3)), 34);
}

TEST(MergeValue, ResultsAndScoresSaturateInsteadOfOverflowing) {
    EXPECT_EQ(MergedValue(4, 3), 32);
    EXPECT_EQ(MergedValue(4, 0), 4);
    EXPECT_EQ(MergedValue(-1, 2), -1);
    EXPECT_EQ(MergedValue(8192, 20), INT_MAX);
    EXPECT_EQ(MergedValue(2, 40), INT_MAX);
    EXPECT_EQ(AddScore(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(AddScore(10, 6), 16);
}

}  // namespace
}  // namespace core
