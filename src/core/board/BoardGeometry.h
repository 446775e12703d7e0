#pragma once
// Where things stand on the shooter board, in the brick container's local canvas units:
// five columns 105 apart centred on column 2, rows 105 apart from the top, and the launch
// line below them from which a shot flies up.

#include "engine/core/Math.h"

namespace core {

inline constexpr int kColumnCount = 5;
inline constexpr float kCellPitch = 105.f;
inline constexpr float kFirstRowY = -57.f;
inline constexpr float kLaunchLineY = -744.f;
inline constexpr float kBrickFace = 101.f;
inline constexpr float kNeonBrickFace = 120.f;
/// Rows a cleared brick sinks before it goes.
inline constexpr int kSinkRows = 7;

[[nodiscard]] constexpr float ColumnX(int column) {
    return (static_cast<float>(column) - 2.f) * kCellPitch;
}
[[nodiscard]] constexpr float RowY(int row) {
    return kFirstRowY - kCellPitch * static_cast<float>(row);
}
[[nodiscard]] constexpr engine::Vec3 CellPosition(int column, int row) {
    return {ColumnX(column), RowY(row), 0};
}
[[nodiscard]] constexpr engine::Vec3 LaunchPosition(int column) {
    return {ColumnX(column), kLaunchLineY, 0};
}

}  // namespace core
