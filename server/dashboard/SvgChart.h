#pragma once
// Bar charts drawn on the server as inline SVG: axes with ticks and labels, light grid lines,
// a legend when there are several series, and each bar's value as its tooltip. Values are
// numbers of any size (counts, amounts, shares), written by the chart's own format.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace server {

struct ChartSeries {
    std::string name;
    std::string colour;          ///< a CSS colour of the page's own palette, never stored text
    std::vector<double> values;  ///< one per category; not negative
};

struct BarChart {
    std::string title;  ///< read by screen readers
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string valueLabel;     ///< the value axis's title
    std::string categoryLabel;  ///< the category axis's title
    /// Show every n-th category label (crowded time axes); 0: as many as fit.
    std::size_t labelEvery = 0;
    /// How a value is written on the axis and in a tooltip (a whole number by default).
    std::function<std::string(double)> format;
    /// The smallest step between two ticks (1 for counts).
    double leastStep = 1;
    /// A row chart's room for its labels, and after its bars for their values.
    double labelWidth = 230;
    double valueWidth = 150;
};

/// Columns rising from a category axis at the bottom.
[[nodiscard]] std::string ColumnChartSvg(const BarChart& chart, int width, int height);

/// Bars running right from labelled rows (long category names), one series; `notes` (when
/// given, one per row) are written after each bar's value.
[[nodiscard]] std::string RowChartSvg(const BarChart& chart, int width,
                                      const std::vector<std::string>& notes = {});

/// The value axis ticks: 0, then even steps of 1, 2 or 5 × 10^k (k may be negative, but the
/// step is never below `leastStep`) up to the first tick at or above `max`; six ticks at most.
[[nodiscard]] std::vector<double> AxisTicks(double max, double leastStep = 1);

/// A whole number as the axis writes it: "12,345".
[[nodiscard]] std::string WholeNumber(double value);

}  // namespace server
