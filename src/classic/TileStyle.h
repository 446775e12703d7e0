#pragma once
// How a tile shows its value: the face colour from the style table (entry k for 2^(k+1))
// and the label colour (dark on 2 and 4, white above).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace classic {

struct TileStyle {
    engine::Color TileColor;
    std::string sprite;  ///< a picture of the style (the tile face itself is a plain rounded shape)
};

/// Resource path of the authored style table.
inline constexpr std::string_view kTileStylesResource = "Json/classicTileStyles";

/// Times v halves while above 1, minus 1: log2(v) − 1 for powers of two, −1 for 1 and below.
[[nodiscard]] int StyleIndex(int v);
[[nodiscard]] engine::Color LabelColor(int v);

/// Reads a style list document {"Data":[{"TileColor":"#RRGGBB[AA]","sprite":"..."}, ...]};
/// false with a reason when it is not one.
bool ParseTileStyles(std::string_view json, std::vector<TileStyle>& out, std::string& error);

}  // namespace classic
