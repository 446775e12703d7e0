/*
 * Turns a BarChart into one SVG string by plain concatenation, without touching a file or the
 * caller's data. Both chart functions work in the same order: AxisTicks picks a scale from the
 * largest value, its last tick becomes the full length of the plot, and bars and grid lines are
 * placed as fractions of that tick. Grid lines are appended before the bars because SVG paints in
 * document order, so later shapes cover earlier ones. Category, series and tooltip text goes
 * through EscapeHtml in the small helpers, while colours and extra attributes are inserted as they
 * come.
 */
#include "server/dashboard/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "server/dashboard/Html.h"

namespace server {

namespace {

constexpr const char* kAxisColour = "#94a3b8";
constexpr const char* kGridColour = "#e2e8f0";

// One decimal keeps the markup short: 177.333 becomes "177.3". snprintf cuts off what does not fit
// the buffer, so a huge number cannot write past it.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Only `content` is escaped. `anchor` and `extra` land inside the tag as written, so they must be
// markup built by this code, and `extra` needs its leading space.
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

// Starts from 0, so a chart without values answers 0. A NaN value is passed over, because std::max
// keeps its first argument when the comparison fails.
double Largest(const BarChart& chart) {
    double largest = 0;
    for (const ChartSeries& series : chart.series) {
        for (const double value : series.values) {
            largest = std::max(largest, value);
        }
    }
    return largest;
}

std::string Format(const BarChart& chart, double value) {
    return chart.format ? chart.format(value) : WholeNumber(value);
}

// Laid out from the right edge leftwards, hence the reverse walk: the last series is placed first
// and the names still read in series order. A single series needs no key and gets an empty string.
std::string Legend(const BarChart& chart, double right, double y) {
    if (chart.series.size() < 2) {
        return {};
    }
    std::string svg;
    double x = right;
    for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
        // An estimate, since the server cannot measure text: "Active" gets 7.5 × 6 + 8 = 53 units.
        // With `right` at 884 its text starts at 831, its square at 817, and the next name's room
        // ends at 803. size() counts bytes, so names outside ASCII get more room.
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

// Halves round away from zero, so 12345.5 is written as 12,346. The value must fit a long long.
std::string WholeNumber(double value) {
    return GroupDigits(std::to_string(std::llround(value)));
}

std::vector<double> AxisTicks(double max, double leastStep) {
    // NaN, infinity and negative numbers count as 0, so the logarithm and the loop below work on
    // finite numbers only.
    max = std::isfinite(max) ? std::max(max, 0.0) : 0.0;
    // The smallest step of 1, 2 or 5 × 10^k that reaches max in five steps at most.
    double step = leastStep;
    if (max > 5 * leastStep) {
        // For max 37, 37 / 5 = 7.4 gives scale 1. Steps 1, 2 and 5 would need 37, 19 and 8
        // intervals, so 10 is taken with 4, and the ticks run 0, 10, 20, 30, 40. The 1e-9 forgives
        // rounding that lifts an exact quotient just above a whole number.
        const double scale = std::pow(10.0, std::floor(std::log10(max / 5)));
        for (const double candidate : {scale, 2 * scale, 5 * scale, 10 * scale}) {
            if (candidate >= leastStep && std::ceil(max / candidate - 1e-9) <= 5) {
                step = candidate;
                break;
            }
        }
    }
    std::vector<double> ticks{0};
    while (ticks.back() < max - step * 1e-9) {
        // Multiplied from the index rather than added up, so rounding errors do not pile up from
        // tick to tick.
        ticks.push_back(step * static_cast<double>(ticks.size()));
    }
    // With max 0 the loop adds nothing. The second tick keeps the last one above 0 (given a
    // positive leastStep), and both charts divide by it.
    if (ticks.size() == 1) {
        ticks.push_back(step);
    }
    return ticks;
}

std::string ColumnChartSvg(const BarChart& chart, int width, int height) {
    constexpr double kLeft = 64, kRight = 16, kTop = 28, kBottom = 48;
    const double plotWidth = width - kLeft - kRight;
    const double plotHeight = height - kTop - kBottom;
    const double bottom = kTop + plotHeight;
    const std::vector<double> ticks = AxisTicks(Largest(chart), chart.leastStep);
    const double top = ticks.back();
    std::string svg = Open(chart, width, height);
    for (const double tick : ticks) {
        // SVG's y grows downwards, so heights are taken off `bottom`. At height 300 the plot is
        // 224 high and ends at 252; tick 50 of a top of 150 lies at 252 - 74.7 = 177.3.
        const double y = bottom - plotHeight * tick / top;
        svg += Line(kLeft, y, kLeft + plotWidth, y, tick == 0 ? kAxisColour : kGridColour);
        svg += Text(kLeft - 8, y + 4, "end", Format(chart, tick), " class=\"tick\"");
    }
    // At least 1, so a chart without categories still has a slot width to divide by.
    const std::size_t count = std::max<std::size_t>(chart.categories.size(), 1);
    const double slot = plotWidth / static_cast<double>(count);
    // Bars no wider than a finger's width, however few the categories.
    const double groupWidth =
        std::min(slot * 0.72, 44.0 * static_cast<double>(std::max<std::size_t>(chart.series.size(), 1)));
    const double barWidth = groupWidth / static_cast<double>(std::max<std::size_t>(chart.series.size(), 1));
    // Labels about 56 units apart at least, unless the chart asks for its own spacing.
    const std::size_t every = chart.labelEvery > 0
                                  ? chart.labelEvery
                                  : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(56 / slot)));
    for (std::size_t i = 0; i < chart.categories.size(); ++i) {
        const double groupLeft = kLeft + slot * static_cast<double>(i) + (slot - groupWidth) / 2;
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const ChartSeries& series = chart.series[s];
            // A series shorter than the categories reads as 0 for the rest, and a 0 draws no bar.
            const double value = i < series.values.size() ? series.values[i] : 0;
            const double h = plotHeight * value / top;
            if (value > 0) {
                svg += Bar(groupLeft + barWidth * static_cast<double>(s), bottom - h,
                           std::max(barWidth - 1, 1.0), h, series.colour,
                           chart.categories[i] + " · " + series.name + ": " + Format(chart, value));
            }
        }
        if (i % every == 0) {
            const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
            svg += Line(x, bottom, x, bottom + 4, kAxisColour);
            svg += Text(x, bottom + 18, "middle", chart.categories[i], " class=\"tick\"");
        }
    }
    svg += Line(kLeft, kTop, kLeft, bottom, kAxisColour);
    svg += Text(kLeft + plotWidth / 2, height - 8.0, "middle", chart.categoryLabel, " class=\"axis-title\"");
    // The rotation centre repeats the text's own anchor point, so the title turns in place; change
    // both together.
    svg += Text(16, kTop + plotHeight / 2, "middle", chart.valueLabel,
                " class=\"axis-title\" transform=\"rotate(-90 16 " + Num(kTop + plotHeight / 2) + ")\"");
    svg += Legend(chart, width - kRight, 4);
    return svg + "</svg>";
}

std::string RowChartSvg(const BarChart& chart, int width, const std::vector<std::string>& notes) {
    constexpr double kTop = 8, kRow = 28, kBottom = 44;
    const double kLabelWidth = chart.labelWidth, kRight = chart.valueWidth;
    // Room for the label in characters: 230 / 7.4 gives 31. The tooltip below keeps the full name.
    const auto kLabelCharacters = static_cast<std::size_t>(kLabelWidth / 7.4);
    if (chart.series.empty()) {
        return {};
    }
    // Rows draw the first series alone, though the scale comes from the largest value of all
    // series.
    const std::vector<double>& values = chart.series.front().values;
    const double plotWidth = width - kLabelWidth - kRight;
    const double plotHeight = kRow * static_cast<double>(chart.categories.size());
    const int height = static_cast<int>(kTop + plotHeight + kBottom);
    const std::vector<double> ticks = AxisTicks(Largest(chart), chart.leastStep);
    const double top = ticks.back();
    std::string svg = Open(chart, width, height);
    const double bottom = kTop + plotHeight;
    for (const double tick : ticks) {
        const double x = kLabelWidth + plotWidth * tick / top;
        svg += Line(x, kTop, x, bottom, tick == 0 ? kAxisColour : kGridColour);
        svg += Text(x, bottom + 16, "middle", Format(chart, tick), " class=\"tick\"");
    }
    for (std::size_t i = 0; i < chart.categories.size(); ++i) {
        const double y = kTop + kRow * static_cast<double>(i);
        const double value = i < values.size() ? values[i] : 0;
        const double w = plotWidth * value / top;
        const std::string written =
            Format(chart, value) + (i < notes.size() && !notes[i].empty() ? " · " + notes[i] : "");
        svg += Text(kLabelWidth - 10, y + kRow / 2 + 4, "end", Shorten(chart.categories[i], kLabelCharacters),
                    " class=\"label\"");
        // A value of 0 still gets a bar one unit wide, so its row keeps a mark and a tooltip.
        svg += Bar(kLabelWidth, y + 5, std::max(w, 1.0), kRow - 10, chart.series.front().colour,
                   chart.categories[i] + ": " + written);
        svg += Text(kLabelWidth + w + 6, y + kRow / 2 + 4, "start", written, " class=\"value\"");
    }
    svg +=
        Text(kLabelWidth + plotWidth / 2, height - 6.0, "middle", chart.valueLabel, " class=\"axis-title\"");
    return svg + "</svg>";
}

}  // namespace server
