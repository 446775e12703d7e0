/*
 * Builds the operator's page as one HTML string from data that is already loaded; nothing here
 * reads the store. Small helpers format times, counts and amounts, and others wrap them in cards,
 * panels and table cells, escaping the plain text on the way. Chart functions turn the hourly and
 * by-name numbers into BarChart values and hand these to the SVG drawing functions. A chart or
 * table with nothing to show becomes a panel with a short message. RenderDashboard joins the
 * sections in reading order and puts the style sheet inline.
 */
#include "server/dashboard/DashboardPage.h"

// Sections: the style sheet, the summary cards, the charts, the tables, the page.

#include <ctime>

#include "server/dashboard/Html.h"
#include "server/dashboard/SvgChart.h"

namespace server {

namespace {

// Shared by the summary cards and the chart series, so a quantity keeps one colour across the
// page.
constexpr const char* kEventColour = "#2563eb";
constexpr const char* kGrantedColour = "#e11d48";
constexpr const char* kOpenedColour = "#f59e0b";

// The class names here are the ones the helpers below write into their tags, so a rename has to be
// made in both places. A card's top border reads --accent, which Card sets in the style attribute,
// and falls back to grey. The css delimiter lets the text hold quotes and brackets without ending
// the literal.
constexpr const char* kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; background: #f1f5f9; color: #0f172a;
       font: 14px/1.45 system-ui, "Segoe UI", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif; }
header.top { background: #0f172a; color: #f8fafc; padding: 20px 32px; display: flex;
             justify-content: space-between; align-items: flex-end; gap: 24px; }
header.top h1 { margin: 0; font-size: 22px; font-weight: 650; letter-spacing: .2px; }
header.top .sub { margin: 4px 0 0; color: #94a3b8; }
header.top .stamp { color: #cbd5e1; white-space: nowrap; }
header.top a { color: #93c5fd; }
main { max-width: 1180px; margin: 0 auto; padding: 24px 32px 8px; }
.cards { display: grid; grid-template-columns: repeat(4, 1fr); gap: 16px; margin-bottom: 20px; }
.card { background: #fff; border-radius: 10px; padding: 14px 18px; box-shadow: 0 1px 2px rgba(15,23,42,.08);
        border-top: 3px solid var(--accent, #64748b); }
.card .label { color: #64748b; font-size: 12px; text-transform: uppercase; letter-spacing: .6px; }
.card .value { font-size: 26px; font-weight: 650; margin-top: 2px; font-variant-numeric: tabular-nums; }
.card .detail { color: #475569; font-size: 13px; }
.panel { background: #fff; border-radius: 10px; padding: 18px 22px; margin-bottom: 20px;
         box-shadow: 0 1px 2px rgba(15,23,42,.08); }
.panel h2 { margin: 0; font-size: 16px; font-weight: 650; }
.panel .note { margin: 2px 0 12px; color: #64748b; font-size: 13px; }
.two { display: grid; grid-template-columns: 1fr 1fr; gap: 20px; }
.two .panel { margin-bottom: 20px; }
svg.chart { display: block; max-width: 100%; height: auto; font-family: inherit; }
svg .tick { font-size: 11px; fill: #64748b; }
svg .label { font-size: 12px; fill: #0f172a; }
svg .value { font-size: 11px; fill: #334155; }
svg .legend { font-size: 12px; fill: #334155; }
svg .axis-title { font-size: 12px; fill: #475569; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th { text-align: left; font-size: 12px; color: #64748b; text-transform: uppercase; letter-spacing: .5px;
     font-weight: 600; padding: 8px 10px; border-bottom: 1px solid #e2e8f0; }
td { padding: 8px 10px; border-bottom: 1px solid #f1f5f9; vertical-align: top; }
tbody tr:nth-child(even) td { background: #f8fafc; }
td.num, th.num { text-align: right; }
td.mono { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; word-break: break-all; }
td.condition { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; white-space: pre-wrap;
               word-break: break-word; }
details summary { cursor: pointer; color: #2563eb; font-size: 12px; }
details pre { margin: 6px 0 0; padding: 8px 10px; background: #0f172a; color: #e2e8f0; border-radius: 6px;
              font-size: 12px; white-space: pre-wrap; word-break: break-word; max-height: 240px; overflow: auto; }
.badge { display: inline-block; min-width: 28px; padding: 1px 8px; border-radius: 999px; background: #fee2e2;
         color: #b91c1c; font-weight: 650; text-align: center; }
.empty { margin: 8px 0 4px; padding: 22px; text-align: center; color: #64748b; background: #f8fafc;
         border: 1px dashed #cbd5e1; border-radius: 8px; }
footer { max-width: 1180px; margin: 0 auto; padding: 4px 32px 28px; color: #94a3b8; font-size: 12px; }
)css";

// Milliseconds are cut to whole seconds, so 90061000 with the minute pattern gives "1970-01-02
// 01:01". gmtime_r fills the local tm rather than a buffer shared between threads. The pattern's
// result must fit in 32 bytes with its terminator, since strftime's return value isn't looked at;
// a longer pattern needs a larger buffer.
std::string FormatUtc(std::int64_t ms, const char* pattern) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}

/// "12,345"
std::string Count(std::int64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "12345" that is at
        // index 2, with three left. The test on the character before keeps -123456 from becoming
        // "-,123,456"; it gives "-123,456".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// Returns plain text, not HTML; Card and Cell escape it when they place it.
std::string Yuan(Fen fen) {
    return "¥" + FormatYuan(fen);
}

// Returns finished HTML, made to be passed as a Panel's body.
std::string Empty(const std::string& text) {
    return "<p class=\"empty\">" + EscapeHtml(text) + "</p>";
}

// Title and note are plain text and escaped here, while body goes in as it is. The caller must
// therefore have escaped any data inside body; escaping it here would show its tags as text. The
// id is also written unescaped and has to be a fixed literal.
std::string Panel(const char* id, const std::string& title, const std::string& note,
                  const std::string& body) {
    return std::string("<section class=\"panel\" id=\"") + id + "\"><h2>" + EscapeHtml(title) +
           "</h2><p class=\"note\">" + EscapeHtml(note) + "</p>" + body + "</section>";
}

// ---- Summary cards ----

std::string Card(const char* id, const char* accent, const std::string& label, const std::string& value,
                 const std::string& detail) {
    // The id and accent go straight into attributes, so they must be literals from this code;
    // label, value and detail are escaped.
    return std::string("<div class=\"card\" id=\"") + id + "\" style=\"--accent:" + accent +
           "\"><div class=\"label\">" + EscapeHtml(label) + "</div><div class=\"value\">" +
           EscapeHtml(value) + "</div><div class=\"detail\">" + EscapeHtml(detail) + "</div></div>";
}

// The eight cards fill two rows of the style sheet's four-column grid. Waiting is derived rather
// than stored: 120 granted and 90 opened show 30. The number of error conditions is the length of
// the loaded list, so once that reaches kDashboardListLimit the card adds "(top shown)", as there
// may be more conditions than the list holds.
std::string Cards(const DashboardData& data) {
    const DashboardTotals& t = data.totals;
    return "<section class=\"cards\">" +
           Card("total-players", "#0ea5e9", "Players", Count(t.players), "logged in at least once") +
           Card("total-events", kEventColour, "Events", Count(t.events), "reported by the game's tracker") +
           Card("total-granted", kGrantedColour, "Red packets granted", Count(t.packetsGranted),
                Yuan(t.grantedFen) + " in all") +
           Card("total-opened", kOpenedColour, "Red packets opened", Count(t.packetsOpened),
                Yuan(t.openedFen) + " added to balances") +
           Card("total-withdrawals", "#16a34a", "Withdrawals", Count(t.withdrawals),
                Yuan(t.withdrawnFen) + " ordered") +
           Card("total-balances", "#7c3aed", "Balances held", Yuan(t.balancesFen), "owed to players now") +
           Card("total-errors", "#dc2626", "Error reports", Count(t.errorReports),
                Count(static_cast<std::int64_t>(data.errors.size())) +
                    (data.errors.size() == 1 ? " condition" : " conditions") +
                    (data.errors.size() >= static_cast<std::size_t>(kDashboardListLimit) ? " (top shown)"
                                                                                         : "")) +
           Card("total-waiting", "#64748b", "Waiting to be opened", Count(t.packetsGranted - t.packetsOpened),
                "granted, not opened yet") +
           "</section>";
}

// ---- Charts ----

BarChart HourChart(const DashboardData& data, std::string title, std::vector<ChartSeries> series) {
    // Categories come from data.hours in order, one per row. The series must hold their values in
    // that same order and length, which HourValues ensures, or bars would stand under the wrong
    // hour.
    BarChart chart;
    chart.title = std::move(title);
    for (const HourRow& hour : data.hours) {
        chart.categories.push_back(FormatUtc(hour.startMs, "%H:00"));
    }
    chart.series = std::move(series);
    chart.categoryLabel = "Hour (UTC)";
    // A default for the full-width chart; RedPacketsPerHour overrides it after the call.
    chart.labelEvery = 3;
    return chart;
}

// The pointer to member chooses the column, so one loop serves events, granted and opened alike.
std::vector<std::int64_t> HourValues(const DashboardData& data, std::int64_t HourRow::*member) {
    std::vector<std::int64_t> values;
    for (const HourRow& hour : data.hours) {
        values.push_back(hour.*member);
    }
    return values;
}

// True for an empty list as well, so a missing set of hours leads to the message rather than to a
// chart without bars.
bool AllZero(const std::vector<std::int64_t>& values) {
    for (const std::int64_t v : values) {
        if (v != 0) {
            return false;
        }
    }
    return true;
}

std::string EventsPerHour(const DashboardData& data) {
    std::vector<std::int64_t> events = HourValues(data, &HourRow::events);
    // Tested before the values are moved into the series, as the vector can't be relied on
    // afterwards.
    if (AllZero(events)) {
        return Panel("events-per-hour", "Events per hour", "Last 24 hours, all event names",
                     Empty("No events in the last 24 hours."));
    }
    BarChart chart = HourChart(data, "Events per hour", {{"Events", kEventColour, std::move(events)}});
    chart.valueLabel = "Events";
    // The width of 1116 is main's 1180 less its 32 of padding on both sides.
    return Panel("events-per-hour", "Events per hour", "Last 24 hours, all event names",
                 ColumnChartSvg(chart, 1116, 280));
}

// Draws two series over the same hours, so grants and openings can be compared hour by hour.
std::string RedPacketsPerHour(const DashboardData& data) {
    std::vector<std::int64_t> granted = HourValues(data, &HourRow::granted);
    std::vector<std::int64_t> opened = HourValues(data, &HourRow::opened);
    const char* note = "Last 24 hours: granted by the policy, opened by the players";
    // The message appears only when both series are zero. If packets were opened but none granted
    // in these hours, the chart is still drawn with both series.
    if (AllZero(granted) && AllZero(opened)) {
        return Panel("red-packets-per-hour", "Red packets per hour", note,
                     Empty("No red packets granted or opened in the last 24 hours."));
    }
    BarChart chart = HourChart(
        data, "Red packets per hour",
        {{"Granted", kGrantedColour, std::move(granted)}, {"Opened", kOpenedColour, std::move(opened)}});
    chart.valueLabel = "Red packets";
    // This chart stands in a half-width column, 530 against 1116, so its hour labels are spaced
    // twice as far apart as the default of 3.
    chart.labelEvery = 6;
    return Panel("red-packets-per-hour", "Red packets per hour", note, ColumnChartSvg(chart, 530, 280));
}

// Keeps the order in which the data arrives and doesn't sort, so the note's "most frequent first"
// depends on the loaded list.
std::string EventsByName(const DashboardData& data) {
    const char* note = "All time, most frequent first";
    if (data.eventsByName.empty()) {
        return Panel("events-by-name", "Events by name", note, Empty("No events have been reported yet."));
    }
    BarChart chart;
    chart.title = "Events by name";
    ChartSeries series{"Events", kEventColour, {}};
    for (const NamedCount& name : data.eventsByName) {
        // Name and count are pushed together, which keeps category i and value i on the same
        // event.
        chart.categories.push_back(name.name);
        series.values.push_back(name.count);
    }
    chart.series.push_back(std::move(series));
    chart.valueLabel = "Events";
    // No height is passed, unlike for the column charts, since the number of rows varies with the
    // names.
    return Panel("events-by-name", "Events by name", note, RowChartSvg(chart, 530));
}

// ---- Tables ----

std::string Cell(const std::string& text, const char* cls = nullptr) {
    // Takes plain text and escapes it; text escaped beforehand would show its entities on the
    // page. With no class given the attribute is left out altogether. The class itself is written
    // as it stands, so pass literals such as "num" or "mono".
    return std::string("<td") + (cls != nullptr ? std::string(" class=\"") + cls + "\"" : "") + ">" +
           EscapeHtml(text) + "</td>";
}

// Both arguments are finished HTML. The headings in head must match the cells of each row in
// number and order, as nothing here checks them.
std::string Table(const std::string& head, const std::string& rows) {
    return "<table><thead><tr>" + head + "</tr></thead><tbody>" + rows + "</tbody></table>";
}

// The limit appears only in the note; the loop prints all the rows it is given, so the cut has to
// be made when loading. The eight cells per row follow the order of the eight headings below, and
// a new column needs both. IDs go through to_string rather than Count, so 12345 is shown without a
// comma and can be copied as it is.
std::string PlayersTable(const DashboardData& data) {
    const std::string note = "Most recently seen first (up to " + std::to_string(kDashboardListLimit) +
                             "); an installation by its first characters";
    if (data.players.empty()) {
        return Panel("players", "Players", note, Empty("No player has logged in yet."));
    }
    std::string rows;
    for (const PlayerRow& p : data.players) {
        rows += "<tr>" + Cell(std::to_string(p.id), "num") + Cell(p.installationPrefix + "…", "mono") +
                Cell(p.gamePackage) + Cell(p.appVersion) + Cell(Yuan(p.balance), "num") +
                Cell(Count(p.packetsOpened), "num") + Cell(FormatUtcMinute(p.createdMs)) +
                Cell(FormatUtcMinute(p.lastSeenMs)) + "</tr>";
    }
    return Panel("players", "Players", note,
                 Table("<th class=\"num\">ID</th><th>Installation</th><th>Package</th><th>Version</th>"
                       "<th class=\"num\">Balance</th><th class=\"num\">Opened</th><th>First seen</th>"
                       "<th>Last seen</th>",
                       rows));
}

// Shows the order, player, amount and time only. Keep payee details out of any new column, or the
// note's promise to the operator no longer holds.
std::string WithdrawalsTable(const DashboardData& data) {
    const std::string note = "Newest first (up to " + std::to_string(kDashboardListLimit) +
                             "); the payee's details stay in the database";
    if (data.withdrawals.empty()) {
        return Panel("withdrawals", "Withdrawals", note, Empty("No withdrawal has been ordered yet."));
    }
    std::string rows;
    for (const WithdrawalRow& w : data.withdrawals) {
        rows += "<tr>" + Cell(w.uuid, "mono") + Cell(std::to_string(w.playerId), "num") +
                Cell(Yuan(w.amount), "num") + Cell(FormatUtcMinute(w.createdMs)) + "</tr>";
    }
    return Panel(
        "withdrawals", "Withdrawals", note,
        Table("<th>Order</th><th class=\"num\">Player</th><th class=\"num\">Amount</th><th>Ordered</th>",
              rows));
}

std::string ErrorsTable(const DashboardData& data) {
    const std::string note =
        "Grouped by condition, most frequent first (up to " + std::to_string(kDashboardListLimit) + ")";
    if (data.errors.empty()) {
        return Panel("errors", "Error reports", note, Empty("No error has been reported."));
    }
    std::string rows;
    for (const ErrorGroup& e : data.errors) {
        const std::string condition = e.condition.empty() ? "(no condition)" : e.condition;
        // This cell is written by hand because it nests a details element, whose tags Cell would
        // escape. Condition and stack trace are reported text and may contain angle brackets, as
        // in "List<int>", so both pass through EscapeHtml. The trace stays folded until clicked,
        // which keeps long ones from stretching the table.
        rows += "<tr><td class=\"condition\">" + EscapeHtml(condition) +
                "<details><summary>Latest stack trace</summary><pre>" +
                EscapeHtml(e.stackTrace.empty() ? "(empty)" : e.stackTrace) + "</pre></details></td>" +
                "<td class=\"num\"><span class=\"badge\">" + EscapeHtml(Count(e.count)) + "</span></td>" +
                Cell(e.appVersions) + Cell(FormatUtcMinute(e.firstMs)) + Cell(FormatUtcMinute(e.lastMs)) +
                "</tr>";
    }
    return Panel("errors", "Error reports", note,
                 Table("<th>Condition</th><th class=\"num\">Reports</th><th>Versions</th><th>First</th>"
                       "<th>Last</th>",
                       rows));
}

}  // namespace

// Defined outside the unnamed namespace, so code in other files can format times the same way.
std::string FormatUtcMinute(std::int64_t ms) {
    return FormatUtc(ms, "%Y-%m-%d %H:%M");
}

// The leading std::string makes the chain of + work on strings, as two literals can't be added.
// The page declares UTF-8 because its text holds characters such as "¥", "…" and "·". The time
// after "Updated" is data.nowMs, the moment given to the load, not the moment of rendering. The
// sections arrive as finished HTML and are joined without further escaping; the two narrower
// charts share one "two" grid, and the tables follow at full width with errors first.
std::string RenderDashboard(const DashboardData& data) {
    return std::string("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">") +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" +
           "<title>Twofold server · Operator's view</title><style>" + kStyle + "</style></head><body>" +
           "<header class=\"top\"><div><h1>Twofold server</h1><p class=\"sub\">Operator's view: players, red "
           "packets, withdrawals and the game's reports</p></div><div class=\"stamp\">Updated " +
           FormatUtcMinute(data.nowMs) + " UTC · <a href=\"/dashboard\">Refresh</a></div></header><main>" +
           Cards(data) + EventsPerHour(data) + "<div class=\"two\">" + RedPacketsPerHour(data) +
           EventsByName(data) + "</div>" + ErrorsTable(data) + PlayersTable(data) + WithdrawalsTable(data) +
           "</main><footer>twofold-server · times in UTC · amounts in yuan</footer></body></html>\n";
}

}  // namespace server
