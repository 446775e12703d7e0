/*
 * Turns a board into its save text and back. SaveString writes the tiles in board order; ParseSave
 * cuts the text at each bar and comma and checks every pair with ParseInt and IsTileValue. The
 * first fault refuses the whole text, so a caller never receives part of a board.
 */
#include "classic/SaveFormat.h"

#include <array>
#include <charconv>

namespace classic {

namespace {

// The whole text must be one number: "4x" stops short of the end, while " 4" and "+4" fail at
// once. A value too large for int is refused through ec.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// A power of two shares no bit with the number below it: 4 & 3 is 0, but 6 & 5 is 4. The lower
// bound is needed because 0 and 1 would pass that test.
bool IsTileValue(int number) {
    return number >= 2 && number <= kMaxTileValue && (number & (number - 1)) == 0;
}

}  // namespace

std::string SaveString(const Board& board) {
    std::string sb;
    for (const Tile& tile : board.allTile()) {
        if (!sb.empty()) {
            sb += '|';
        }
        sb += std::to_string(tile.index);
        sb += ',';
        sb += std::to_string(tile.number);
    }
    return sb;
}

std::optional<std::vector<SavedTile>> ParseSave(std::string_view text) {
    std::vector<SavedTile> tiles;
    std::array<bool, kCellCount> taken{};
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        const std::string_view pair = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
        if (bar != std::string_view::npos && text.empty()) {
            return std::nullopt;  // a trailing "|"
        }
        const std::size_t comma = pair.find(',');
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        const auto index = ParseInt(pair.substr(0, comma));
        const auto number = ParseInt(pair.substr(comma + 1));
        if (!index || !number || *index < 0 || *index >= kCellCount || !IsTileValue(*number)) {
            return std::nullopt;
        }
        auto& cellTaken = taken[static_cast<std::size_t>(*index)];
        if (cellTaken) {
            return std::nullopt;
        }
        cellTaken = true;
        tiles.push_back({*index, *number});
    }
    // Empty text skips the loop and is refused here.
    if (tiles.empty()) {
        return std::nullopt;
    }
    return tiles;
}

}  // namespace classic
