#pragma once
// Bar charts drawn on the server as inline SVG: axes with ticks and labels, light grid lines,
// a legend when there are several series, and each bar's value as its tooltip.

#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct ChartSeries {
    std::string name;
    std::string colour;                ///< a CSS colour of the page's own palette, never stored text
    std::vector<std::int64_t> values;  ///< one per category
};

struct BarChart {
    std::string title;  ///< read by screen readers
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string valueLabel;     ///< the value axis's title
    std::string categoryLabel;  ///< the category axis's title
    /// Show every n-th category label (crowded time axes).
    std::size_t labelEvery = 1;
};

/// Columns rising from a category axis at the bottom.
[[nodiscard]] std::string ColumnChartSvg(const BarChart& chart, int width, int height);

/// Bars running right from labelled rows (long category names), one series.
[[nodiscard]] std::string RowChartSvg(const BarChart& chart, int width);

/// The value axis ticks: 0, then even steps of 1, 2 or 5 × 10^k up to the first tick at or
/// above `max`; six ticks at most.
[[nodiscard]] std::vector<std::int64_t> AxisTicks(std::int64_t max);

}  // namespace server
