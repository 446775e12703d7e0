#pragma once
// The classic 4 × 4 board as pure rules: tiles on cells, a move in one direction with
// its merges and score, the spawn of a new tile and the check for a possible move.
// The scene (OldGameManager and its cells and tiles) mirrors this board on screen.

#include <array>
#include <functional>

#include "classic/FixedList.h"

namespace classic {

enum class MoveDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

inline constexpr int maxCol = 4;
inline constexpr int maxRow = 4;
inline constexpr int kCellCount = maxCol * maxRow;
/// The largest value a 4 × 4 board can ever hold (every cell doubled in turn). Two tiles of it
/// do not merge, so that no move makes a tile that a saved board could not hold.
inline constexpr int kMaxTileValue = 131072;

[[nodiscard]] constexpr int RowOf(int index) {
    return index / maxCol;
}
[[nodiscard]] constexpr int ColOf(int index) {
    return index % maxCol;
}

using TileId = int;

struct Tile {
    TileId id = 0;
    int number = 0;
    int index = 0;       ///< cell 0–15, row by row from the top left
    int moveStep = 0;    ///< cells travelled in the last move
    bool merge = false;  ///< moved into a cell that already held an equal tile in the last move
};

/// One merge of a move: `survivor` moved in last and now holds `value`; `removed` is gone.
struct MergeResult {
    int cell = 0;
    TileId survivor = 0;
    TileId removed = 0;
    int removedMoveStep = 0;  ///< cells the removed tile travelled into the cell
    int value = 0;
};

using TileList = FixedList<Tile, kCellCount>;
using CellList = FixedList<int, kCellCount>;

struct MoveResult {
    bool moved = false;  ///< some tile changed cell
    int scoreGained = 0;
    FixedList<MergeResult, kCellCount / 2> merges;  ///< in cell index order
};

/// Values alone, row by row from the top left (0: empty): what a lookahead needs of a board.
using Grid = std::array<int, kCellCount>;

/// The move of Board::Move on values alone, without tile identities; whether anything moved.
/// Many times cheaper, for searches that try moves by the thousand.
bool SlideGrid(Grid& grid, MoveDirection md);

/// Integer draw from [0, upperExclusive).
using IntDraw = std::function<int(int upperExclusive)>;

class Board {
public:
    /// Every tile, in creation order until a move sorts them; the order of the save string.
    [[nodiscard]] const TileList& allTile() const { return allTile_; }
    [[nodiscard]] const Tile* TileAt(int index) const;
    [[nodiscard]] const Tile* FindTile(TileId id) const;
    /// Value on a cell, 0 when empty or outside the board.
    [[nodiscard]] int ValueAt(int index) const;
    [[nodiscard]] bool IsEmpty(int index) const { return ValueAt(index) == 0; }
    /// Empty cells in index order.
    [[nodiscard]] CellList EmptyCells() const;
    [[nodiscard]] int MaxValue() const;
    [[nodiscard]] Grid Values() const;

    /// Puts a tile (1 to kMaxTileValue) on an empty cell; the new tile's id, or 0 when refused.
    TileId Place(int index, int number);
    /// Puts a 2 (nine times in ten) or a 4 on a random empty cell; 0 when the board is full.
    TileId Spawn(const IntDraw& draw);
    /// Slides every tile towards one edge and merges equal pairs (below kMaxTileValue) that meet.
    MoveResult Move(MoveDirection md);
    /// A cell is empty or two neighbours are equal (and below kMaxTileValue).
    [[nodiscard]] bool CanMove() const;
    void Clear();

private:
    TileList allTile_;
    TileId nextId_ = 1;
};

}  // namespace classic
