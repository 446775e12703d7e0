/*
 * Builds each chart as one SVG string, appended in drawing order, so later shapes lie over earlier
 * ones. Both chart functions take the largest value, turn it into ticks with AxisTicks, and scale
 * bars against the last tick, so the bars line up with the grid. The axis top is at least 1, which
 * keeps those divisions valid for an empty or all-zero chart. Titles, labels and tooltips are
 * escaped in the small element helpers, while colours and extra attributes are written as they
 * are.
 */
#include "server/dashboard/SvgChart.h"

#include <algorithm>
#include <cstdio>

#include "server/dashboard/Html.h"

namespace server {

namespace {

constexpr const char* kAxisColour = "#94a3b8";
constexpr const char* kGridColour = "#e2e8f0";

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Only the content is escaped. The anchor and the extra attributes go in raw, so they must be
// markup written by this code, and extra needs its own leading space.
std::string Text(double x, double y, const char* anchor, const std::string& content,
                 const std::string& extra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           EscapeHtml(content) + "</text>";
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour) {
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
           "\" stroke=\"" + colour + "\" stroke-width=\"1\"/>";
}

std::string Bar(double x, double y, double w, double h, const std::string& colour, const std::string& tip) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" rx=\"2\" fill=\"" + colour + "\"><title>" + EscapeHtml(tip) + "</title></rect>";
}

std::string Open(const BarChart& chart, int width, int height) {
    return "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(height) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" role=\"img\" aria-label=\"" +
           EscapeHtml(chart.title) + "\">";
}

// Starting from 0 means negative values never lower the result, and a chart without values gives
// 0.
std::int64_t Largest(const BarChart& chart) {
    std::int64_t largest = 0;
    for (const ChartSeries& series : chart.series) {
        for (const std::int64_t value : series.values) {
            largest = std::max(largest, value);
        }
    }
    return largest;
}

// Lays entries out from the right edge leftwards, walking the series backwards so they still read
// in series order. A single series needs no legend.
std::string Legend(const BarChart& chart, double right, double y) {
    if (chart.series.size() < 2) {
        return {};
    }
    std::string svg;
    double x = right;
    for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
        // Text can't be measured here, so its width is estimated at 7.5 units per byte plus 8 of
        // spacing. A two-byte name takes 23 units: with the right edge at 784, its text starts at
        // 761 and its swatch at 747.
        const double textWidth = 7.5 * static_cast<double>(it->name.size()) + 8;
        x -= textWidth;
        svg += Text(x, y + 10, "start", it->name, " class=\"legend\"");
        x -= 14;
        svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y + 1) +
               "\" width=\"10\" height=\"10\" rx=\"2\" fill=\"" + it->colour + "\"/>";
        x -= 14;
    }
    return svg;
}

}  // namespace

// Tries 1, 2, 5, 10, 20, 50 and so on until at most five steps, rounded up, cover max. For 37,
// step 5 needs eight steps but step 10 needs four, giving 0, 10, 20, 30, 40.
std::vector<std::int64_t> AxisTicks(std::int64_t max) {
    std::int64_t step = 1;
    for (std::int64_t scale = 1;; scale *= 10) {
        const std::int64_t candidates[] = {scale, 2 * scale, 5 * scale};
        const auto fits = std::find_if(std::begin(candidates), std::end(candidates),
                                       [max](std::int64_t s) { return (max + s - 1) / s <= 5; });
        if (fits != std::end(candidates)) {
            step = *fits;
            break;
        }
    }
    std::vector<std::int64_t> ticks{0};
    while (ticks.back() < max) {
        ticks.push_back(ticks.back() + step);
    }
    // A max of 0 leaves only the zero tick. The second one gives callers a nonzero axis top to
    // divide by.
    if (ticks.size() == 1) {
        ticks.push_back(step);
    }
    return ticks;
}

std::string ColumnChartSvg(const BarChart& chart, int width, int height) {
    constexpr double kLeft = 60, kRight = 16, kTop = 28, kBottom = 48;
    const double plotWidth = width - kLeft - kRight;
    const double plotHeight = height - kTop - kBottom;
    const double bottom = kTop + plotHeight;
    const std::vector<std::int64_t> ticks = AxisTicks(Largest(chart));
    const double top = static_cast<double>(ticks.back());
    std::string svg = Open(chart, width, height);
    for (const std::int64_t tick : ticks) {
        // SVG's y grows downwards, so larger ticks are subtracted from the bottom edge.
        const double y = bottom - plotHeight * static_cast<double>(tick) / top;
        svg += Line(kLeft, y, kLeft + plotWidth, y, tick == 0 ? kAxisColour : kGridColour);
        svg += Text(kLeft - 8, y + 4, "end", std::to_string(tick), " class=\"tick\"");
    }
    const std::size_t count = std::max<std::size_t>(chart.categories.size(), 1);
    const double slot = plotWidth / static_cast<double>(count);
    const double groupWidth = slot * 0.72;
    // Each category gets an equal slot, and its bars share the middle 72 percent. At width 876 the
    // plot is 800 wide: 20 categories give slots of 40, groups of 28.8 and, with two series, 14.4
    // per bar, drawn one unit narrower to leave a gap.
    const double barWidth = groupWidth / static_cast<double>(std::max<std::size_t>(chart.series.size(), 1));
    for (std::size_t i = 0; i < chart.categories.size(); ++i) {
        const double groupLeft = kLeft + slot * static_cast<double>(i) + (slot - groupWidth) / 2;
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const ChartSeries& series = chart.series[s];
            // A series shorter than the category list counts as zero for the rest, and zero draws
            // no column.
            const std::int64_t value = i < series.values.size() ? series.values[i] : 0;
            const double h = plotHeight * static_cast<double>(value) / top;
            if (value > 0) {
                svg += Bar(groupLeft + barWidth * static_cast<double>(s), bottom - h, barWidth - 1, h,
                           series.colour,
                           chart.categories[i] + " · " + series.name + ": " + std::to_string(value));
            }
        }
        // The lower bound of 1 keeps a labelEvery of 0 from causing a modulo by zero.
        if (i % std::max<std::size_t>(chart.labelEvery, 1) == 0) {
            const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
            svg += Line(x, bottom, x, bottom + 4, kAxisColour);
            svg += Text(x, bottom + 18, "middle", chart.categories[i], " class=\"tick\"");
        }
    }
    svg += Line(kLeft, kTop, kLeft, bottom, kAxisColour);
    svg += Text(kLeft + plotWidth / 2, height - 8.0, "middle", chart.categoryLabel, " class=\"axis-title\"");
    // The rotation is centred on the text's own anchor point, so the title turns in place instead
    // of swinging around the SVG origin.
    svg += Text(16, kTop + plotHeight / 2, "middle", chart.valueLabel,
                " class=\"axis-title\" transform=\"rotate(-90 16 " + Num(kTop + plotHeight / 2) + ")\"");
    svg += Legend(chart, width - kRight, 4);
    return svg + "</svg>";
}

std::string RowChartSvg(const BarChart& chart, int width) {
    constexpr double kLabelWidth = 230, kRight = 56, kTop = 8, kRow = 26, kBottom = 44;
    constexpr std::size_t kLabelCharacters = 30;
    // The code below reads the first series, so an empty list has to return before front() is
    // called.
    if (chart.series.empty()) {
        return {};
    }
    const std::vector<std::int64_t>& values = chart.series.front().values;
    const double plotWidth = width - kLabelWidth - kRight;
    const double plotHeight = kRow * static_cast<double>(chart.categories.size());
    // The height follows from the number of rows: ten categories give 8 + 260 + 44 = 312.
    const int height = static_cast<int>(kTop + plotHeight + kBottom);
    const std::vector<std::int64_t> ticks = AxisTicks(Largest(chart));
    const double top = static_cast<double>(ticks.back());
    std::string svg = Open(chart, width, height);
    const double bottom = kTop + plotHeight;
    for (const std::int64_t tick : ticks) {
        const double x = kLabelWidth + plotWidth * static_cast<double>(tick) / top;
        svg += Line(x, kTop, x, bottom, tick == 0 ? kAxisColour : kGridColour);
        svg += Text(x, bottom + 16, "middle", std::to_string(tick), " class=\"tick\"");
    }
    for (std::size_t i = 0; i < chart.categories.size(); ++i) {
        const double y = kTop + kRow * static_cast<double>(i);
        const std::int64_t value = i < values.size() ? values[i] : 0;
        const double w = plotWidth * static_cast<double>(value) / top;
        // Only the visible label is shortened; the bar's tooltip keeps the full category name.
        svg += Text(kLabelWidth - 10, y + kRow / 2 + 4, "end", Shorten(chart.categories[i], kLabelCharacters),
                    " class=\"label\"");
        // Unlike the column chart, a zero value still gets a sliver one unit wide, so its row has
        // a bar and a tooltip.
        svg += Bar(kLabelWidth, y + 4, std::max(w, 1.0), kRow - 8, chart.series.front().colour,
                   chart.categories[i] + ": " + std::to_string(value));
        svg +=
            Text(kLabelWidth + w + 6, y + kRow / 2 + 4, "start", std::to_string(value), " class=\"value\"");
    }
    svg +=
        Text(kLabelWidth + plotWidth / 2, height - 6.0, "middle", chart.valueLabel, " class=\"axis-title\"");
    return svg + "</svg>";
}

}  // namespace server
