#pragma once
// A small reference model of the shooter's merge rules, written from the rules alone and sharing
// no code with the game: columns of values, the passes that finish merges, spend over-limit
// bricks, find equal neighbours and start their merges, the bonus clear, the score and the
// push-backs. A board it resolves must end as the game's own resolution leaves it.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace core::testing {

class MergeModel {
public:
    struct Settings {
        int maxValue = 8192;
        int maxValueScore = 20000;
        float hitValue = 12;
        float combineValue = 6;
    };

    MergeModel(const std::vector<std::vector<int>>& columns, Settings settings) : settings_(settings) {
        for (const auto& column : columns) {
            std::vector<Cell> cells;
            for (const int value : column) {
                cells.push_back({value, 0, false});
            }
            columns_.push_back(std::move(cells));
        }
        columns_.resize(5);
    }

    /// Runs passes until the board is stable, as after a shot into lastShot (hit: the shot's
    /// push-back is still to come).
    void Resolve(int lastShot, bool hit) {
        lastShot_ = lastShot;
        hit_ = hit;
        while (Pass()) {
        }
    }

    [[nodiscard]] std::vector<std::vector<int>> Values() const {
        std::vector<std::vector<int>> values;
        for (const auto& column : columns_) {
            std::vector<int> list;
            for (const Cell& cell : column) {
                list.push_back(cell.value);
            }
            values.push_back(std::move(list));
        }
        return values;
    }

    int score = 0;
    float descent = 0;

private:
    struct Cell {
        int value;
        int count;
        bool leaves;  // moved into a neighbour: gone at the next pass
    };
    struct Place {
        int column;
        int row;
    };

    [[nodiscard]] const Cell* At(int column, int row) const {
        if (column < 0 || column >= 5 || row < 0 || row >= static_cast<int>(columns_[column].size())) {
            return nullptr;
        }
        return &columns_[column][row];
    }
    [[nodiscard]] static bool Equal(const Cell* other, int value) {
        return other != nullptr && value > 0 && other->value == value;
    }

    void PushBack(float by) { descent = std::max(descent - by, 0.f); }

    /// One pass; false once the board is stable.
    bool Pass() {
        if (hit_) {
            hit_ = false;
            PushBack(settings_.hitValue);
        }
        // The merges of the last pass: movers go, absorbers grow and score.
        bool removed = false;
        for (auto& column : columns_) {
            for (int row = static_cast<int>(column.size()) - 1; row >= 0; --row) {
                Cell& cell = column[row];
                if (cell.leaves) {
                    column.erase(column.begin() + row);
                    removed = true;
                    continue;
                }
                const int before = cell.value;
                if (cell.value > 0 && cell.count > 0) {
                    const std::int64_t grown = std::int64_t{cell.value} << std::min(cell.count, 31);
                    cell.value = static_cast<int>(std::min<std::int64_t>(grown, INT_MAX));
                }
                cell.count = 0;
                if (cell.value > before) {
                    score += cell.value > settings_.maxValue ? settings_.maxValueScore : cell.value;
                    PushBack(std::log2(static_cast<float>(cell.value)) * settings_.combineValue);
                }
            }
        }
        if (removed) {
            return true;
        }
        // Over-limit bricks: the first one of each column is spent, then the bonus clear.
        bool spent = false;
        for (auto& column : columns_) {
            for (Cell& cell : column) {
                if (cell.value > settings_.maxValue) {
                    cell.value = -1;
                    spent = true;
                    break;
                }
            }
        }
        if (spent) {
            descent = 0;
            for (auto& column : columns_) {
                std::erase_if(column, [](const Cell& cell) { return cell.value > 0; });
            }
            return true;
        }
        // Equal neighbours.
        std::vector<Place> changed;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < static_cast<int>(columns_[c].size()); ++r) {
                Cell& cell = columns_[c][r];
                const int v = cell.value;
                const int k = Equal(At(c, r + 1), v) + Equal(At(c, r - 1), v) + Equal(At(c - 1, r), v) +
                              Equal(At(c + 1, r), v);
                if (k > 0) {
                    cell.count = k;
                    changed.push_back({c, r});
                }
            }
        }
        if (changed.empty()) {
            return false;
        }
        // New merges, brick by brick in column then row order.
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < static_cast<int>(columns_[c].size()); ++r) {
                Cell& cell = columns_[c][r];
                const int v = cell.value;
                enum { None, Left, Right, Up, Down } toward = None;
                int m = 0;
                if (const Cell* left = At(c - 1, r); Equal(left, v)) {
                    toward = Left;
                    m = std::max(left->count, 0);
                }
                if (const Cell* right = At(c + 1, r); Equal(right, v)) {
                    toward = right->count >= m ? Right : toward;
                    m = std::max(m, right->count);
                }
                if (const Cell* below = At(c, r + 1); Equal(below, v)) {
                    toward = below->count >= m ? Down : toward;
                    m = std::max(m, below->count);
                }
                if (const Cell* above = At(c, r - 1); Equal(above, v)) {
                    toward = above->count >= m ? Up : toward;
                    m = std::max(m, above->count);
                }
                const int n = cell.count;
                bool absorbs = n > m;
                if (n == m && m > 0) {
                    absorbs = toward == Down || (toward == Right && c >= lastShot_) ||
                              (toward == Left && c <= lastShot_);
                }
                if (absorbs) {
                    if (m >= 2) {
                        std::vector<Place> path = {{c, r}};
                        cell.count += Chain(changed, {c, r}, path);
                    }
                } else if (n < m || (n == m && m > 0)) {
                    cell.leaves = true;
                }
            }
        }
        return true;
    }

    /// One doubling for every equal brick with two or more equal neighbours reached from `from`
    /// through such bricks, each counted once.
    int Chain(const std::vector<Place>& changed, Place from, std::vector<Place>& seen) const {
        const int v = columns_[from.column][from.row].value;
        int doublings = 0;
        for (const Place& x : changed) {
            const Cell& cell = columns_[x.column][x.row];
            const bool adjacent = std::abs(x.column - from.column) + std::abs(x.row - from.row) == 1;
            const bool visited = std::any_of(seen.begin(), seen.end(), [&](const Place& p) {
                return p.column == x.column && p.row == x.row;
            });
            if (cell.count >= 2 && cell.value == v && v > 0 && adjacent && !visited) {
                seen.push_back(x);
                doublings += 1 + Chain(changed, x, seen);
            }
        }
        return doublings;
    }

    Settings settings_;
    std::vector<std::vector<Cell>> columns_;
    int lastShot_ = 2;
    bool hit_ = false;
};

}  // namespace core::testing
