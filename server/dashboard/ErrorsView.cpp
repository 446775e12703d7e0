/*
 * Builds the body of the errors page from a loaded DashboardData: two cards with totals, a chart
 * of reports per day and a table of the most reported conditions. ErrorsBody joins the three
 * pieces, which read the same summary and change nothing. The chart and the table each fall back
 * to a panel with a short message when they have nothing to show.
 */
#include "server/dashboard/Views.h"

#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/SvgChart.h"

namespace server {

namespace {

std::string ErrorCards(const ErrorSummary& errors) {
    return Cards(Card("error-conditions", palette::kRed, "Conditions", Count(errors.conditions),
                      "distinct errors reported in the range") +
                 Card("error-reports", palette::kRose, "Error reports", Count(errors.reports),
                      "each condition at most once per run of the game"));
}

std::string ReportsChart(const DashboardData& data) {
    const char* note = "Reports a day, all conditions";
    if (data.errors.reports == 0) {
        return Panel("errors-per-day", "Error reports per day", note,
                     Empty("No error was reported in this range."));
    }
    BarChart chart;
    chart.title = "Error reports per day";
    // One category for each day of the range; perDay has to hold its values in the same order and
    // number for the columns to stand over the right day.
    chart.categories = DayCategories(data.range);
    ChartSeries series{"Reports", palette::kRed, {}};
    for (const std::int64_t n : data.errors.perDay) {
        series.values.push_back(static_cast<double>(n));
    }
    chart.series.push_back(std::move(series));
    chart.valueLabel = "Reports";
    chart.categoryLabel = "Day (UTC)";
    return Panel("errors-per-day", "Error reports per day", note, ColumnChartSvg(chart, 1116, 240));
}

std::string ErrorsTable(const ErrorSummary& errors) {
    // `top` may hold fewer groups than were found, so the note gives both counts, such as 50 of
    // 120.
    const std::string note = "Grouped by condition, most reported in the range first (" +
                             Count(static_cast<std::int64_t>(errors.top.size())) + " of " +
                             Count(errors.conditions) + "); first and last seen ever";
    if (errors.top.empty()) {
        return Panel("errors", "Error reports", note, Empty("No error was reported in this range."));
    }
    std::string rows;
    for (const ErrorGroup& e : errors.top) {
        const std::string condition = e.condition.empty() ? "(no condition)" : e.condition;
        // Shortened before it is escaped: the other way round, the cut could fall inside a
        // reference such as &amp; and the limit would count its letters. The stack trace is
        // escaped but not shortened; it stays folded until opened.
        rows += "<tr><td class=\"condition\">" + EscapeHtml(Shorten(condition, 600)) +
                "<details><summary>Latest stack trace</summary><pre>" +
                EscapeHtml(e.stackTrace.empty() ? "(none given)" : e.stackTrace) + "</pre></details></td>" +
                "<td class=\"num\"><span class=\"badge\">" + EscapeHtml(Count(e.count)) + "</span></td>" +
                Cell(e.appVersions) + Cell(FormatUtcMinute(e.firstMs), "when") +
                Cell(FormatUtcMinute(e.lastMs), "when") + "</tr>";
    }
    return Panel("errors", "Error reports", note,
                 Table("<th>Condition</th><th class=\"num\">Reports</th><th>Versions</th><th>First seen</th>"
                       "<th>Last seen</th>",
                       rows));
}

}  // namespace

std::string ErrorsBody(const DashboardData& data) {
    return ErrorCards(data.errors) + ReportsChart(data) + ErrorsTable(data.errors);
}

}  // namespace server
