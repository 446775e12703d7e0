#pragma once
// The saved board under "blockIndexAndNumber": "index,number" per tile in allTile order,
// joined by "|" ("0,2|5,4|15,2"). The score is stored apart, under "score".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/Board.h"

namespace classic {

struct SavedTile {
    int index = 0;
    int number = 0;
    friend bool operator==(const SavedTile&, const SavedTile&) = default;
};

[[nodiscard]] std::string SaveString(const Board& board);

/// The tiles of a save string, or none when it cannot be a saved board: not pairs of
/// decimal integers, a cell outside 0–15 or named twice, a value that is not a power of
/// two from 2 to kMaxTileValue, or no tile at all.
[[nodiscard]] std::optional<std::vector<SavedTile>> ParseSave(std::string_view text);

}  // namespace classic
