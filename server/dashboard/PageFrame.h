#pragma once
// The frame every view of the operator's page shares: the style sheet, the heading with the
// views' tabs and the range of days, and the pieces the views are built of (summary cards,
// panels, tables, empty states), with the numbers written one way everywhere. Every text that
// did not come from the page's own code is escaped here or by the caller through EscapeHtml.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/cash/Money.h"
#include "server/store/DashboardRecords.h"

namespace server {

/// The page's views, in the order of their tabs.
enum class View { Overview, Adverts, RedPackets, Errors, Configuration };

struct Frame {
    View view = View::Overview;
    std::int64_t nowMs = 0;
    /// The range of days the numbers cover and how it was asked for (none for the configuration).
    const DayRange* range = nullptr;
    std::string rangeQuery;  ///< "from=…&to=…", kept by the tabs
    std::string rangeNote;   ///< why the range asked for was not taken, when it was not
    std::string signedInAs;  ///< non-empty while the operator is signed in
};

/// The whole page: the frame around the view's body.
[[nodiscard]] std::string RenderFrame(const Frame& frame, std::string_view body);

/// The path of a view ("/dashboard/adverts").
[[nodiscard]] std::string ViewPath(View view);

// ---- Pieces ----
[[nodiscard]] std::string Card(const char* id, const char* accent, std::string_view label,
                               std::string_view value, std::string_view detail);
[[nodiscard]] std::string Cards(std::string_view cards);
[[nodiscard]] std::string Panel(const char* id, std::string_view title, std::string_view note,
                                std::string_view body);
[[nodiscard]] std::string Empty(std::string_view text);
/// A cell of escaped text, with an optional class ("num", "mono").
[[nodiscard]] std::string Cell(std::string_view text, const char* cls = nullptr);
[[nodiscard]] std::string Table(std::string_view head, std::string_view rows);

// ---- Numbers and times ----
[[nodiscard]] std::string Count(std::int64_t n);
[[nodiscard]] std::string Yuan(Fen fen);
/// "3.25", with `decimals` after the point.
[[nodiscard]] std::string Decimal(double value, int decimals = 2);
/// "42.5%" of a share from 0 to 1; "—" for none.
[[nodiscard]] std::string Percent(double share);
/// "1 h 05 min", "12 min 30 s", "45 s".
[[nodiscard]] std::string Duration(std::int64_t ms);
/// "2024-05-01 13:05" (UTC).
[[nodiscard]] std::string FormatUtcMinute(std::int64_t ms);
/// "2024-05-01" of a day since 1970.
[[nodiscard]] std::string FormatDay(std::int64_t day);
/// "05-01": a day on a crowded axis.
[[nodiscard]] std::string ShortDay(std::int64_t day);
/// The day of "2024-05-01"; none for another text.
[[nodiscard]] bool ParseDay(std::string_view text, std::int64_t& day);

/// Colours of the page's palette, for charts and cards.
namespace palette {
inline constexpr const char* kBlue = "#2563eb";
inline constexpr const char* kSky = "#0ea5e9";
inline constexpr const char* kRose = "#e11d48";
inline constexpr const char* kAmber = "#f59e0b";
inline constexpr const char* kGreen = "#16a34a";
inline constexpr const char* kViolet = "#7c3aed";
inline constexpr const char* kRed = "#dc2626";
inline constexpr const char* kSlate = "#64748b";
inline constexpr const char* kTeal = "#0d9488";
}  // namespace palette

}  // namespace server
