#pragma once
// Money is kept in whole fen (hundredths of a yuan), so balances add up exactly; the wire
// speaks yuan as JSON numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

using Fen = std::int64_t;

inline constexpr Fen kFenPerYuan = 100;
/// No amount or balance goes beyond this (ten billion yuan).
inline constexpr Fen kMaxFen = 1'000'000'000'000;

/// A setting such as "100", "0.3" or "2.50": at most two decimals, not negative.
[[nodiscard]] std::optional<Fen> ParseYuanText(std::string_view text);

/// A yuan amount read from JSON: finite, not negative, within kMaxFen, and a whole number of
/// fen. A float sent by the game (100.0, or 12.3 widened from single precision) is rounded to
/// the nearest fen when it lies within a twentieth of a fen of it.
[[nodiscard]] std::optional<Fen> FenFromYuan(double yuan);

[[nodiscard]] double YuanFromFen(Fen fen);

/// "12.50"
[[nodiscard]] std::string FormatYuan(Fen fen);
/// "100", "12.5", "0.3": the amount as the game writes it in its texts.
[[nodiscard]] std::string ShortYuan(Fen fen);

}  // namespace server
