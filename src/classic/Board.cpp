#include "classic/Board.h"

#include <algorithm>
#include <cstdlib>

namespace classic {

namespace {

/// Two tiles that become one when they meet.
bool Mergeable(int a, int b) {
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

std::vector<int> Board::EmptyCells() const {
    std::vector<int> empty;
    for (int index = 0; index < kCellCount; ++index) {
        if (IsEmpty(index)) {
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
    const std::vector<int> empty = EmptyCells();
    if (empty.empty()) {
        return 0;
    }
    const int pick = std::clamp(draw(static_cast<int>(empty.size())), 0, static_cast<int>(empty.size()) - 1);
    const int number = draw(10) == 0 ? 4 : 2;
    return Place(empty[static_cast<std::size_t>(pick)], number);
}

MoveResult Board::Move(MoveDirection md) {
    std::stable_sort(allTile_.begin(), allTile_.end(),
                     [md](const Tile& a, const Tile& b) { return NearerEdge(md, a, b); });

    // Occupants of each cell after this move, as positions in allTile_ (two while a merge is pending).
    std::array<std::vector<std::size_t>, kCellCount> occupants;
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
                if (!Mergeable(allTile_[here.front()].number, tile.number) || here.size() >= 2) {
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

    std::vector<TileId> removed;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const auto& here = occupants[static_cast<std::size_t>(cell)];
        if (here.size() != 2) {
            continue;
        }
        Tile& first = allTile_[here[0]];
        Tile& second = allTile_[here[1]];
        second.number *= 2;  // tiles below kMaxTileValue merge, so the result is at most kMaxTileValue
        result.scoreGained += second.number;
        result.merges.push_back({cell, second.id, first.id, first.moveStep, second.number});
        removed.push_back(first.id);
    }
    std::erase_if(allTile_, [&removed](const Tile& tile) {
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
        if ((col + 1 < maxCol && Mergeable(ValueAt(index + 1), value)) ||
            (row + 1 < maxRow && Mergeable(ValueAt(index + maxCol), value))) {
            return true;
        }
    }
    return false;
}

void Board::Clear() {
    allTile_.clear();
}

}  // namespace classic
