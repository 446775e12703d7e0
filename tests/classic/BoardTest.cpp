// The board's rules: moves and merges by direction, scoring, spawning and the move check.

#include "classic/Board.h"

#include "engine/util/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace classic {
namespace {

// Zeros mean empty cells and are skipped, since Place refuses the value 0. Tiles are placed in
// cell order, so a test that depends on another placing order or on tile ids calls Place itself.
Board MakeBoard(const Grid& grid) {
    Board board;
    for (int index = 0; index < kCellCount; ++index) {
        if (grid[static_cast<std::size_t>(index)] != 0) {
            board.Place(index, grid[static_cast<std::size_t>(index)]);
        }
    }
    return board;
}

// Reads the board cell by cell and also checks that Values() gives the same grid, so the tests
// that use this helper cover both ways of reading.
Grid ValuesOf(const Board& board) {
    Grid grid{};
    for (int index = 0; index < kCellCount; ++index) {
        grid[static_cast<std::size_t>(index)] = board.ValueAt(index);
    }
    EXPECT_EQ(board.Values(), grid);
    return grid;
}

/// Puts four values on a line: the top row for Left/Right, the left column for Up/Down.
Grid Line(MoveDirection md, std::array<int, 4> values) {
    Grid grid{};
    const bool horizontal = md == MoveDirection::Left || md == MoveDirection::Right;
    for (int i = 0; i < 4; ++i) {
        // For a column the step is a whole row: with four columns, the values land in cells 0, 4,
        // 8 and 12 instead of 0, 1, 2 and 3.
        grid[static_cast<std::size_t>(horizontal ? i : i * maxCol)] = values[static_cast<std::size_t>(i)];
    }
    return grid;
}

// Both lines are written left to right or top to bottom whatever the direction, so for Right and
// Down the edge the tiles move towards is the last entry.
struct MoveCase {
    const char* name;
    MoveDirection md;
    std::array<int, 4> before;
    std::array<int, 4> after;
    int scoreGained;
};

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, SlidesAndMergesLikeThePlayerExpects) {
    const MoveCase& c = GetParam();
    Board board = MakeBoard(Line(c.md, c.before));
    const MoveResult result = board.Move(c.md);
    EXPECT_EQ(ValuesOf(board), Line(c.md, c.after));
    EXPECT_EQ(result.scoreGained, c.scoreGained);
    EXPECT_TRUE(result.moved);
    const auto tilesBefore = std::count_if(c.before.begin(), c.before.end(), [](int v) { return v != 0; });
    // A merge removes exactly one tile, so tiles left plus merges must equal the tiles at the
    // start: four twos become two tiles with two merges.
    EXPECT_EQ(board.allTile().size() + result.merges.size(), static_cast<std::size_t>(tilesBefore));
}

// The score gained is the sum of the merged tiles' new values: {2, 2, 4, 4} makes a 4 and an 8, so
// 12. Pairs form from the edge moved towards: {2, 2, 2, 0} to the right joins the twos of cells 1
// and 2 and leaves the first one single.
INSTANTIATE_TEST_SUITE_P(
    Lines, MoveTable,
    ::testing::Values(
        MoveCase{"FourTwosLeft", MoveDirection::Left, {2, 2, 2, 2}, {4, 4, 0, 0}, 8},
        MoveCase{"TwoPairsLeft", MoveDirection::Left, {2, 2, 4, 4}, {4, 8, 0, 0}, 12},
        MoveCase{"MergedTileDoesNotMergeAgain", MoveDirection::Left, {4, 2, 2, 0}, {4, 4, 0, 0}, 4},
        MoveCase{"MergeAcrossAGap", MoveDirection::Left, {2, 0, 2, 4}, {4, 4, 0, 0}, 4},
        MoveCase{"NearestTheRightEdgeMergeFirst", MoveDirection::Right, {2, 2, 2, 0}, {0, 0, 2, 4}, 4},
        MoveCase{"ColumnDown", MoveDirection::Down, {2, 2, 4, 4}, {0, 0, 4, 8}, 12},
        MoveCase{"ColumnUpThreeEqual", MoveDirection::Up, {0, 8, 8, 8}, {16, 8, 0, 0}, 16},
        MoveCase{"SlideWithoutMerge", MoveDirection::Right, {2, 4, 0, 0}, {0, 0, 2, 4}, 0}),
    support::CaseName{});

TEST(BoardMove, MovingTileMergesIntoTheTileAlreadyThere) {
    Board board;
    const TileId standing = board.Place(0, 2);
    const TileId incoming = board.Place(3, 2);
    const MoveResult result = board.Move(MoveDirection::Left);
    ASSERT_EQ(result.merges.size(), 1u);
    // The moving tile keeps its id and takes the doubled number, while the one it reaches
    // disappears. Code that holds a TileId across a move must expect the standing tile's id to
    // find nothing.
    EXPECT_EQ(result.merges[0].survivor, incoming);
    EXPECT_EQ(result.merges[0].removed, standing);
    EXPECT_EQ(board.FindTile(standing), nullptr);
    const Tile* merged = board.FindTile(incoming);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->number, 4);
    // The distance is counted in cells, here from cell 3 to cell 0.
    EXPECT_EQ(merged->moveStep, 3);
    EXPECT_TRUE(merged->merge);
}

TEST(BoardMove, BlockedMoveChangesNothing) {
    // The 2 and 4 fill the left end of the first row and the 8 starts the second, so nothing can
    // slide, and no neighbours in a row are equal.
    Board board = MakeBoard({2, 4, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Grid before = ValuesOf(board);
    const MoveResult result = board.Move(MoveDirection::Left);
    EXPECT_FALSE(result.moved);
    EXPECT_EQ(result.scoreGained, 0);
    EXPECT_EQ(ValuesOf(board), before);
    for (const Tile& tile : board.allTile()) {
        EXPECT_EQ(tile.moveStep, 0);
    }
}

TEST(BoardMove, SortsTilesNearestTheEdgeFirstForTheSave) {
    Board board;
    board.Place(3, 2);
    board.Place(1, 4);
    board.Move(MoveDirection::Right);
    // The 2 stays in cell 3 and the 4 slides from cell 1 to cell 2, so the tile at the right edge
    // must come first in the list.
    ASSERT_EQ(board.allTile().size(), 2u);
    EXPECT_EQ(board.allTile()[0].index, 3);
    EXPECT_EQ(board.allTile()[1].index, 2);
}

TEST(BoardCanMove, NeedsAnEmptyCellOrEqualNeighbours) {
    // A chequered full board: no two cells that touch along a row or column are equal, so there is
    // no move until a case below changes it.
    const Grid full = {2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};
    EXPECT_FALSE(MakeBoard(full).CanMove());
    Grid withGap = full;
    withGap[15] = 0;
    EXPECT_TRUE(MakeBoard(withGap).CanMove());
    Grid verticalPair = full;
    verticalPair[12] = 2;  // under the 2 of cell 8
    EXPECT_TRUE(MakeBoard(verticalPair).CanMove());
    Grid horizontalPair = full;
    horizontalPair[3] = 2;  // beside the 2 of cell 2
    EXPECT_TRUE(MakeBoard(horizontalPair).CanMove());
    // Cells 3 and 4 follow each other by index but lie at the end of one row and the start of the
    // next. The 16 and the 32 keep the two eights from having an equal neighbour above or below.
    Grid acrossRowEnd = full;
    acrossRowEnd[3] = 8;
    acrossRowEnd[4] = 8;  // cells 3 and 4 are not neighbours
    acrossRowEnd[7] = 16;
    acrossRowEnd[0] = 32;
    EXPECT_FALSE(MakeBoard(acrossRowEnd).CanMove());
}

TEST(BoardMove, TilesOfTheTopValueStayApart) {
    Grid grid{};
    grid[0] = kMaxTileValue;
    grid[1] = kMaxTileValue;
    Board board = MakeBoard(grid);
    // Two equal tiles already at the edge could move only by merging, and the top value does not
    // merge, so the move must count as blocked.
    EXPECT_FALSE(board.Move(MoveDirection::Left).moved);
    EXPECT_EQ(board.ValueAt(0), kMaxTileValue);
    EXPECT_EQ(board.ValueAt(1), kMaxTileValue);
    // CanMove has to apply the same limit as Move: the only equal neighbours here are the two top
    // tiles, and counting them would report a move on a board where none exists.
    Grid full = {2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, kMaxTileValue, kMaxTileValue};
    EXPECT_FALSE(MakeBoard(full).CanMove()) << "a pair that cannot merge is no move";
}

TEST(BoardMove, TheMoveOnValuesAloneAgreesWithTheBoardsOwn) {
    // Random boards, sparse to full, with runs of equal values and the top value among them.
    engine::Random random(11);
    // Listing 2 and 4 twice makes equal neighbours more frequent. Half the top value can still
    // merge into the top value, while the top value itself cannot, so both sides of the limit
    // occur.
    constexpr std::array kValues = {2, 2, 4, 4, 8, 16, 1024, kMaxTileValue / 2, kMaxTileValue};
    for (int round = 0; round < 3000; ++round) {
        Grid grid{};
        // The upper bound of Range is exclusive, hence the + 1 to allow 16. Cells are drawn with
        // repeats, so this is the most that can be filled, not the exact number.
        const int filled = random.Range(0, kCellCount + 1);
        for (int i = 0; i < filled; ++i) {
            grid[static_cast<std::size_t>(random.Range(0, kCellCount))] =
                kValues[static_cast<std::size_t>(random.Range(0, static_cast<int>(kValues.size())))];
        }
        for (MoveDirection md :
             {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down}) {
            // Move and SlideGrid both change what they work on, so each direction starts from a
            // fresh board and a fresh copy of the grid.
            Board board = MakeBoard(grid);
            Grid values = grid;
            const bool moved = SlideGrid(values, md);
            ASSERT_EQ(moved, board.Move(md).moved)
                << "round " << round << ", direction " << static_cast<int>(md);
            ASSERT_EQ(values, board.Values()) << "round " << round << ", direction " << static_cast<int>(md);
        }
    }
}

TEST(BoardPlace, RefusesTakenCellsAndValuesOffTheBoard) {
    Board board;
    // An id of 0 means that no tile was placed, so a real tile's id is never 0. The refusals below
    // cover a taken cell, the indexes just outside 0 to 15, the value 0 and a value above the top.
    EXPECT_NE(board.Place(5, 2), 0);
    EXPECT_EQ(board.Place(5, 4), 0);
    EXPECT_EQ(board.Place(16, 2), 0);
    EXPECT_EQ(board.Place(-1, 2), 0);
    EXPECT_EQ(board.Place(6, 0), 0);
    EXPECT_EQ(board.Place(6, kMaxTileValue * 2), 0);
    // Only the first call may have added a tile; a refused one must leave the board as it was.
    EXPECT_EQ(board.allTile().size(), 1u);
}

TEST(BoardSpawn, PicksAmongEmptyCellsAndMostlyTwos) {
    // A scripted draw: first the empty-cell pick, then the 0–9 value draw.
    Board board = MakeBoard({2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8});
    // The script holds exactly the four numbers that two spawns use. It must not run short,
    // because front() on an empty vector is undefined.
    std::vector<int> draws = {1, 0, 0, 5};
    std::vector<int> bounds;
    auto draw = [&](int upper) {
        bounds.push_back(upper);
        const int next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    const TileId four = board.Spawn(draw);  // second empty cell (3), value draw 0 → 4
    EXPECT_EQ(board.FindTile(four)->index, 3);
    EXPECT_EQ(board.FindTile(four)->number, 4);
    const TileId two = board.Spawn(draw);  // first empty cell (1), value draw 5 → 2
    EXPECT_EQ(board.FindTile(two)->index, 1);
    EXPECT_EQ(board.FindTile(two)->number, 2);
    // The bound for the cell pick is the number of empty cells: 16 less 3 tiles gives 13, then 12
    // after the first spawn. The value draw is out of 10 both times.
    EXPECT_EQ(bounds, (std::vector<int>{13, 10, 12, 10}));
}

TEST(BoardSpawn, OneTileInTenIsAFourWithASeededSource) {
    engine::Random random(7);
    const IntDraw draw = [&random](int upper) { return random.Range(0, upper); };
    constexpr int kSpawns = 20000;
    int fours = 0;
    std::array<int, kCellCount> perCell{};
    for (int i = 0; i < kSpawns; ++i) {
        // A new board for each spawn keeps all 16 cells open, so the cells can be expected to come
        // up equally often.
        Board board;
        const Tile* tile = board.FindTile(board.Spawn(draw));
        ASSERT_NE(tile, nullptr);
        fours += tile->number == 4 ? 1 : 0;
        ++perCell[static_cast<std::size_t>(tile->index)];
    }
    // Of 20000 spawns, between about 1800 and 2200 may be fours. The cell check below allows
    // roughly 950 to 1550 hits around the expected 1250.
    EXPECT_NEAR(static_cast<double>(fours) / kSpawns, 0.1, 0.01);
    for (int count : perCell) {
        EXPECT_NEAR(static_cast<double>(count) / kSpawns, 1.0 / kCellCount, 0.015);
    }
}

TEST(BoardSpawn, FullBoardSpawnsNothing) {
    Board board = MakeBoard({2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2});
    // The draw returns 0, which would be a valid pick if there were an empty cell, so the refusal
    // has to come from the board being full.
    EXPECT_EQ(board.Spawn([](int) { return 0; }), 0);
    EXPECT_EQ(board.allTile().size(), 16u);
}

}  // namespace
}  // namespace classic
