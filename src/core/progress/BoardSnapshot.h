#pragma once
// The unfinished board as the progress store keeps it, and its stored text forms:
// a column "8:4:2" (values from the top brick down, "" for an empty column) and the
// counter table "c2:c4:…:c8192" (13 counters).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Column 0 … 4 → its values, top brick first. A column without a list has no entry.
using BricksInfo = std::map<int, std::vector<int>>;
/// Brick value 2, 4, … 8192 → counter.
using BrickNumDic = std::map<int, int>;

/// What the play controller hands the store when an unfinished game is saved.
struct BoardSnapshot {
    BricksInfo columns;
    BrickNumDic counters;  ///< a missing value counts as 0
    float downValue = 0;   ///< how far the board has descended
};

inline constexpr int kBoardColumns = 5;
inline constexpr int kCounterCount = 13;  ///< counters for 2 … 8192
/// More bricks than a column can ever hold in play (7 rows fit); a longer stored column is
/// damaged data, refused so that it cannot flood the board.
inline constexpr std::size_t kMaxStoredColumn = 64;

/// "8:4:2" for {8, 4, 2}; "" for an empty column.
[[nodiscard]] std::string JoinColumn(const std::vector<int>& values);
/// The values of a stored column ("" gives an empty list); none when a token is not a decimal
/// int, a value is neither a power of two from 2 up nor a spent brick (−1), or the column is
/// longer than kMaxStoredColumn.
[[nodiscard]] std::optional<std::vector<int>> ParseColumn(std::string_view text);
/// The 13 counters of 2 … 8192, joined by ":" (missing values written as 0).
[[nodiscard]] std::string JoinCounters(const BrickNumDic& counters);
/// The counters of a stored table: the first 13 tokens under 2, 4, … 8192. An empty text gives
/// 0 for every value. None when a token is not a decimal int, a counter is below 0 or fewer
/// than 13 are present.
[[nodiscard]] std::optional<BrickNumDic> ParseCounters(std::string_view text);

}  // namespace core
