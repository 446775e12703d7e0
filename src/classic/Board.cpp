/*
 * Plays the sliding rules in two forms: Board::Move works on tiles with ids, so that a caller can
 * follow each one, and SlideGrid on bare values. Both must give the same grid for the same
 * direction, and both join tiles by the one rule in Mergeable. Move neither adds a tile nor tests
 * for the end of the game; Spawn and CanMove are separate calls. Place admits only free cells on
 * the board, and the code that uses a tile's index as an array position relies on that.
 */
#include "classic/Board.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace classic {

namespace {

/// Two tiles that become one when they meet.
bool Mergeable(int a, int b) {
    // Two zeros would pass as well, so callers rule out empty cells first.
    return a == b && a < kMaxTileValue;
}

struct Step {
    int dr;
    int dc;
};

Step StepOf(MoveDirection md) {
    switch (md) {
        case MoveDirection::Left:
            return {0, -1};
        case MoveDirection::Right:
            return {0, 1};
        case MoveDirection::Up:
            return {-1, 0};
        case MoveDirection::Down:
            return {1, 0};
    }
    return {0, 0};
}

/// Rows or columns between a tile and the edge the move goes to.
int EdgeDistance(MoveDirection md, const Tile& tile) {
    switch (md) {
        case MoveDirection::Left:
            return ColOf(tile.index);
        case MoveDirection::Right:
            return maxCol - 1 - ColOf(tile.index);
        case MoveDirection::Up:
            return RowOf(tile.index);
        case MoveDirection::Down:
            return maxRow - 1 - RowOf(tile.index);
    }
    return 0;
}

/// Cell k of line `line` counted from the edge the move goes to.
constexpr int CellOfLine(MoveDirection md, int line, int k) {
    switch (md) {
        case MoveDirection::Left:
            return line * maxCol + k;
        case MoveDirection::Right:
            return line * maxCol + (maxCol - 1 - k);
        case MoveDirection::Up:
            return k * maxCol + line;
        case MoveDirection::Down:
            return (maxRow - 1 - k) * maxCol + line;
    }
    return 0;
}

using LineCells = std::array<std::array<std::uint8_t, maxCol>, maxRow>;

/// Every move's lines, worked out once.
constexpr std::array<LineCells, 4> kLineCells = [] {
    // The first index is the number behind MoveDirection, so the enum has to stay at 0 to 3
    // without gaps.
    std::array<LineCells, 4> table{};
    for (int md = 0; md < 4; ++md) {
        for (int line = 0; line < maxRow; ++line) {
            for (int k = 0; k < maxCol; ++k) {
                table[static_cast<std::size_t>(md)][static_cast<std::size_t>(line)]
                     [static_cast<std::size_t>(k)] =
                         static_cast<std::uint8_t>(CellOfLine(static_cast<MoveDirection>(md), line, k));
            }
        }
    }
    return table;
}();

bool OnBoard(int row, int col) {
    return row >= 0 && row < maxRow && col >= 0 && col < maxCol;
}

}  // namespace

// The pointer aims into the tile list. Move reorders and rebuilds that list, so look the tile up
// again afterwards.
const Tile* Board::TileAt(int index) const {
    for (const Tile& tile : allTile_) {
        if (tile.index == index) {
            return &tile;
        }
    }
    return nullptr;
}

const Tile* Board::FindTile(TileId id) const {
    for (const Tile& tile : allTile_) {
        if (tile.id == id) {
            return &tile;
        }
    }
    return nullptr;
}

int Board::ValueAt(int index) const {
    const Tile* tile = TileAt(index);
    return tile != nullptr ? tile->number : 0;
}

CellList Board::EmptyCells() const {
    std::array<bool, kCellCount> taken{};
    for (const Tile& tile : allTile_) {
        taken[static_cast<std::size_t>(tile.index)] = true;
    }
    CellList empty;
    for (int index = 0; index < kCellCount; ++index) {
        if (!taken[static_cast<std::size_t>(index)]) {
            empty.push_back(index);
        }
    }
    return empty;
}

Grid Board::Values() const {
    Grid grid{};
    for (const Tile& tile : allTile_) {
        grid[static_cast<std::size_t>(tile.index)] = tile.number;
    }
    return grid;
}

bool SlideGrid(Grid& grid, MoveDirection md) {
    static_assert(maxCol == maxRow, "every line of a move has as many cells");
    bool moved = false;
    for (const auto& cells : kLineCells[static_cast<std::size_t>(md)]) {
        // From the edge inwards: each value joins the last one when they merge and that one has
        // not merged yet in this move, else it lines up behind it.
        std::array<int, maxCol> packed{};
        std::size_t count = 0;
        bool lastMayMerge = false;
        for (const std::uint8_t cell : cells) {
            const int value = grid[cell];
            if (value == 0) {
                continue;
            }
            // The flag starts false, which also keeps packed[count - 1] from being read while
            // count is 0. Moving left, 2 2 4 0 becomes 4 4 0 0: the joined 4 may not take the next
            // 4 in the same move.
            if (lastMayMerge && Mergeable(packed[count - 1], value)) {
                packed[count - 1] *= 2;
                lastMayMerge = false;
            } else {
                packed[count++] = value;
                lastMayMerge = true;
            }
        }
        // Slots of packed that were not filled are 0, so this also empties the cells left behind.
        // The comparison must come before the write, or no change would be seen.
        for (std::size_t k = 0; k < cells.size(); ++k) {
            int& cell = grid[cells[k]];
            moved = moved || cell != packed[k];
            cell = packed[k];
        }
    }
    return moved;
}

int Board::MaxValue() const {
    int best = 0;
    for (const Tile& tile : allTile_) {
        best = std::max(best, tile.number);
    }
    return best;
}

TileId Board::Place(int index, int number) {
    // Refusing before nextId_ advances means a refused call uses up no id; ids start at 1, which
    // leaves 0 free to mean refusal.
    if (index < 0 || index >= kCellCount || number <= 0 || number > kMaxTileValue || !IsEmpty(index)) {
        return 0;
    }
    Tile tile;
    tile.id = nextId_++;
    tile.number = number;
    tile.index = index;
    allTile_.push_back(tile);
    return tile.id;
}

TileId Board::Spawn(const IntDraw& draw) {
    const CellList empty = EmptyCells();
    if (empty.empty()) {
        return 0;
    }
    // The full board is dealt with first because clamp needs an upper bound of at least 0. The
    // cell is drawn before the value; swapping the two draws would change the game that a
    // repeatable source produces.
    const int pick = std::clamp(draw(static_cast<int>(empty.size())), 0, static_cast<int>(empty.size()) - 1);
    const int number = draw(10) == 0 ? 4 : 2;
    return Place(empty[static_cast<std::size_t>(pick)], number);
}

MoveResult Board::Move(MoveDirection md) {
    // Tiles nearest the destination edge first, in their order otherwise: a stable counting
    // sort by distance from that edge (at most sixteen tiles, no buffer to allocate).
    std::array<std::uint8_t, maxCol + 1> start{};
    for (const Tile& tile : allTile_) {
        // Counting one slot higher makes the running sums below give the first position of each
        // distance. Distances 0, 2, 0 count as 0 2 0 1 0 and sum to 0 2 2 3 3, so distance 2
        // starts at position 2.
        ++start[static_cast<std::size_t>(EdgeDistance(md, tile) + 1)];
    }
    for (std::size_t d = 1; d < start.size(); ++d) {
        start[d] = static_cast<std::uint8_t>(start[d] + start[d - 1]);
    }
    TileList sorted = allTile_;
    for (const Tile& tile : allTile_) {
        sorted[start[static_cast<std::size_t>(EdgeDistance(md, tile))]++] = tile;
    }
    allTile_ = sorted;

    // Occupants of each cell after this move, as positions in allTile_ (two while a merge is pending).
    std::array<std::uint8_t, kCellCount> count{};
    // Left without initial values: an entry is read only when the cell's count says it was
    // written.
    std::array<std::array<std::uint8_t, 2>, kCellCount> occupant;
    const Step step = StepOf(md);
    MoveResult result;
    for (std::size_t i = 0; i < allTile_.size(); ++i) {
        Tile& tile = allTile_[i];
        int target = tile.index;
        int row = RowOf(tile.index) + step.dr;
        int col = ColOf(tile.index) + step.dc;
        // Tiles nearer the edge have already settled, so count shows where they ended up, not
        // where they began. With 2 2 4 moving left, the second 2 joins the first in column 0 and
        // the 4 stops in column 1.
        for (; OnBoard(row, col); row += step.dr, col += step.dc) {
            const auto cell = static_cast<std::size_t>(row * maxCol + col);
            // Values are compared before this move's merges, so a merged tile never merges twice.
            if (count[cell] != 0 &&
                (!Mergeable(allTile_[occupant[cell][0]].number, tile.number) || count[cell] >= 2)) {
                break;
            }
            target = row * maxCol + col;
        }
        const auto into = static_cast<std::size_t>(target);
        occupant[into][count[into]++] = static_cast<std::uint8_t>(i);
        tile.moveStep =
            std::abs(RowOf(target) - RowOf(tile.index)) + std::abs(ColOf(target) - ColOf(tile.index));
        tile.merge = count[into] == 2;
        result.moved = result.moved || target != tile.index;
        // The old index is needed for the distance and the moved flag above, so it is replaced
        // last.
        tile.index = target;
    }

    std::array<bool, kCellCount> removed{};  // by position in allTile_
    for (int cell = 0; cell < kCellCount; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (count[at] != 2) {
            continue;
        }
        const Tile& first = allTile_[occupant[at][0]];
        Tile& second = allTile_[occupant[at][1]];
        second.number *= 2;  // tiles below kMaxTileValue merge, so the result is at most kMaxTileValue
        // Two 4s add 8 to the score. The second occupant started farther from the edge and is the
        // one that survives.
        result.scoreGained += second.number;
        result.merges.push_back({cell, second.id, first.id, first.moveStep, second.number});
        removed[occupant[at][0]] = true;
    }
    // Dropping merged tiles waits until here because occupant and removed hold positions in
    // allTile_, which an earlier removal would shift.
    TileList remaining;
    for (std::size_t i = 0; i < allTile_.size(); ++i) {
        if (!removed[i]) {
            remaining.push_back(allTile_[i]);
        }
    }
    allTile_ = remaining;
    return result;
}

bool Board::CanMove() const {
    for (int index = 0; index < kCellCount; ++index) {
        const int value = ValueAt(index);
        if (value == 0) {
            return true;
        }
        const int row = RowOf(index);
        const int col = ColOf(index);
        // Looking right and down is enough, since each pair is met from its left or upper cell.
        // The column check stops cell 3 from being compared with cell 4 on the next row.
        if ((col + 1 < maxCol && Mergeable(ValueAt(index + 1), value)) ||
            (row + 1 < maxRow && Mergeable(ValueAt(index + maxCol), value))) {
            return true;
        }
    }
    return false;
}

void Board::Clear() {
    // nextId_ is kept, so tiles placed later do not reuse the ids of cleared ones.
    allTile_.clear();
}

}  // namespace classic
