#include "classic/Board.h"

#include <algorithm>
#include <cstdlib>

namespace classic {

namespace {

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

/// Tiles nearest the destination edge come first.
bool NearerEdge(MoveDirection md, const Tile& a, const Tile& b) {
    switch (md) {
        case MoveDirection::Left:
            return ColOf(a.index) < ColOf(b.index);
        case MoveDirection::Right:
            return ColOf(a.index) > ColOf(b.index);
        case MoveDirection::Up:
            return RowOf(a.index) < RowOf(b.index);
        case MoveDirection::Down:
            return RowOf(a.index) > RowOf(b.index);
    }
    return false;
}

bool OnBoard(int row, int col) {
    return row >= 0 && row < maxRow && col >= 0 && col < maxCol;
}

}  // namespace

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

int Board::MaxValue() const {
    int best = 0;
    for (const Tile& tile : allTile_) {
        best = std::max(best, tile.number);
    }
    return best;
}

TileId Board::Place(int index, int number) {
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
    const int pick = std::clamp(draw(static_cast<int>(empty.size())), 0, static_cast<int>(empty.size()) - 1);
    const int number = draw(10) == 0 ? 4 : 2;
    return Place(empty[static_cast<std::size_t>(pick)], number);
}

MoveResult Board::Move(MoveDirection md) {
    // A stable insertion sort: at most sixteen tiles, and no buffer to allocate.
    for (std::size_t i = 1; i < allTile_.size(); ++i) {
        const Tile tile = allTile_[i];
        std::size_t j = i;
        for (; j > 0 && NearerEdge(md, tile, allTile_[j - 1]); --j) {
            allTile_[j] = allTile_[j - 1];
        }
        allTile_[j] = tile;
    }

    // Occupants of each cell after this move, as positions in allTile_ (two while a merge is pending).
    std::array<FixedList<std::size_t, 2>, kCellCount> occupants;
    const Step step = StepOf(md);
    MoveResult result;
    for (std::size_t i = 0; i < allTile_.size(); ++i) {
        Tile& tile = allTile_[i];
        int target = tile.index;
        int row = RowOf(tile.index) + step.dr;
        int col = ColOf(tile.index) + step.dc;
        for (; OnBoard(row, col); row += step.dr, col += step.dc) {
            const auto& here = occupants[static_cast<std::size_t>(row * maxCol + col)];
            if (!here.empty()) {
                // Values are compared before this move's merges, so a merged tile never merges twice.
                if (allTile_[here.front()].number != tile.number || here.size() >= 2) {
                    break;
                }
            }
            target = row * maxCol + col;
        }
        auto& into = occupants[static_cast<std::size_t>(target)];
        into.push_back(i);
        tile.moveStep =
            std::abs(RowOf(target) - RowOf(tile.index)) + std::abs(ColOf(target) - ColOf(tile.index));
        tile.merge = into.size() == 2;
        result.moved = result.moved || target != tile.index;
        tile.index = target;
    }

    FixedList<TileId, kCellCount / 2> removed;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const auto& here = occupants[static_cast<std::size_t>(cell)];
        if (here.size() != 2) {
            continue;
        }
        Tile& first = allTile_[here[0]];
        Tile& second = allTile_[here[1]];
        second.number *= 2;  // placed tiles are at most kMaxTileValue, so sixteen of them cannot overflow
        result.scoreGained += second.number;
        result.merges.push_back({cell, second.id, first.id, first.moveStep, second.number});
        removed.push_back(first.id);
    }
    allTile_.EraseIf([&removed](const Tile& tile) {
        return std::find(removed.begin(), removed.end(), tile.id) != removed.end();
    });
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
        if ((col + 1 < maxCol && ValueAt(index + 1) == value) ||
            (row + 1 < maxRow && ValueAt(index + maxCol) == value)) {
            return true;
        }
    }
    return false;
}

void Board::Clear() {
    allTile_.clear();
}

}  // namespace classic
