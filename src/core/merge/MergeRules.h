#pragma once
// The merge rules of a resolution pass as plain functions over the column lists, so that
// they can be tested and measured without a scene. B is any brick record with the fields
// m_Array, m_Index, m_Number and m_Count (core::Brick in the game).
//
//   neighbours – which bricks have equal neighbours, and how many (FindEqualNeighbours)
//   choice     – what one brick does with its group: absorb it, move into a neighbour, or
//                nothing (ChooseMerge)
//   chains     – the extra doublings an absorbing brick gains through bricks that themselves
//                had two or more equal neighbours (ChainDoublings)

#include <algorithm>
#include <map>
#include <vector>

namespace core {

template <class B>
using Columns = std::map<int, std::vector<B*>>;

/// Directions of a merge move, as the bricks number them.
enum class MergeDir { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

enum class MergeAction { None, Absorb, Move };

struct MergeChoice {
    MergeAction action = MergeAction::None;
    MergeDir dir = MergeDir::None;  ///< toward the equal neighbour with the largest count
    int neighbourCount = 0;         ///< that neighbour's count (m)
};

/// The brick at (column, row), or null.
template <class B>
[[nodiscard]] B* BrickAt(const Columns<B>& board, int column, int row) {
    const auto it = board.find(column);
    if (it == board.end() || row < 0 || row >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    return it->second[static_cast<std::size_t>(row)];
}

/// A brick that takes part in merges with `value` (spent bricks, −1, never do).
template <class B>
[[nodiscard]] bool Matches(const B* brick, int value) {
    return brick != nullptr && value > 0 && brick->m_Number == value;
}

/// How many of the four direct neighbours hold the brick's own value (0 for a value ≤ 0).
template <class B>
[[nodiscard]] int EqualNeighbourCount(const Columns<B>& board, const B& brick) {
    const int v = brick.m_Number;
    if (v <= 0) {
        return 0;
    }
    const int c = brick.m_Array;
    const int r = brick.m_Index;
    return static_cast<int>(Matches(BrickAt(board, c, r + 1), v)) +
           static_cast<int>(Matches(BrickAt(board, c, r - 1), v)) +
           static_cast<int>(Matches(BrickAt(board, c - 1, r), v)) +
           static_cast<int>(Matches(BrickAt(board, c + 1, r), v));
}

/// Every brick with equal neighbours, in column then row order; each gets m_Count = its count.
template <class B>
[[nodiscard]] std::vector<B*> FindEqualNeighbours(const Columns<B>& board) {
    std::vector<B*> changed;
    for (const auto& [column, bricks] : board) {
        for (B* brick : bricks) {
            if (const int k = EqualNeighbourCount(board, *brick); k > 0) {
                brick->m_Count = k;
                changed.push_back(brick);
            }
        }
    }
    return changed;
}

/// What `brick` does with its group. Neighbours are weighed left, right, below, above: the one
/// with the largest count wins, the later on equal counts. Equal own and neighbour counts
/// are settled toward the top and toward the column of the last shot.
template <class B>
[[nodiscard]] MergeChoice ChooseMerge(const Columns<B>& board, const B& brick, int lastSelect) {
    const int v = brick.m_Number;
    const int c = brick.m_Array;
    const int r = brick.m_Index;
    MergeChoice choice;
    int& m = choice.neighbourCount;
    if (const B* left = BrickAt(board, c - 1, r); Matches(left, v)) {
        choice.dir = MergeDir::Left;
        m = std::max(left->m_Count, 0);
    }
    if (const B* right = BrickAt(board, c + 1, r); Matches(right, v)) {
        if (right->m_Count >= m) {
            choice.dir = MergeDir::Right;
        }
        m = std::max(m, right->m_Count);
    }
    if (const B* below = BrickAt(board, c, r + 1); Matches(below, v)) {
        if (below->m_Count >= m) {
            choice.dir = MergeDir::Down;
        }
        m = std::max(m, below->m_Count);
    }
    if (const B* above = BrickAt(board, c, r - 1); Matches(above, v)) {
        if (above->m_Count >= m) {
            choice.dir = MergeDir::Up;
        }
        m = std::max(m, above->m_Count);
    }

    const int n = brick.m_Count;
    if (n > m) {
        choice.action = MergeAction::Absorb;
    } else if (n < m) {
        choice.action = MergeAction::Move;
    } else if (m > 0) {
        switch (choice.dir) {
            case MergeDir::Down:
                choice.action = MergeAction::Absorb;
                break;
            case MergeDir::Right:
                choice.action = c >= lastSelect ? MergeAction::Absorb : MergeAction::Move;
                break;
            case MergeDir::Left:
                choice.action = c <= lastSelect ? MergeAction::Absorb : MergeAction::Move;
                break;
            case MergeDir::Up:
            case MergeDir::None:
                choice.action = MergeAction::Move;
                break;
        }
    }
    return choice;
}

namespace detail {

template <class B>
[[nodiscard]] bool Adjacent(const B& a, const B& b) {
    const int dc = a.m_Array - b.m_Array;
    const int dr = a.m_Index - b.m_Index;
    return (dc == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dc == 1 || dc == -1));
}

template <class B>
int Walk(const std::vector<B*>& changeList, const B& self, std::vector<const B*>& visited) {
    int doublings = 0;
    for (const B* x : changeList) {
        if (x->m_Count < 2 || x->m_Number != self.m_Number || self.m_Number <= 0 || !Adjacent(*x, self) ||
            std::find(visited.begin(), visited.end(), x) != visited.end()) {
            continue;
        }
        visited.push_back(x);
        doublings += 1 + Walk(changeList, *x, visited);
    }
    return doublings;
}

}  // namespace detail

/// The extra doublings gained from `from`: one for every equal brick of the change list with
/// two or more equal neighbours that is reached from it through such bricks, never through
/// `ignore`. Each brick counts once, so a ring of equal bricks (a 2 × 2 square) ends the walk
/// instead of circling.
template <class B>
[[nodiscard]] int ChainDoublings(const std::vector<B*>& changeList, const B& from,
                                 const B* ignore = nullptr) {
    std::vector<const B*> visited{&from};
    if (ignore != nullptr) {
        visited.push_back(ignore);
    }
    return detail::Walk(changeList, from, visited);
}

}  // namespace core
