/*
 * Builds the HTML that the dashboard's views share, as strings and with no state kept between
 * calls. A view makes its body from cells, tables, cards and panels, and RenderFrame wraps the
 * finished body in the heading, the tabs, the form for the days and the footer. Plain texts are
 * escaped inside the pieces, while ids, classes, colours and ready markup go in as they are, so a
 * text must pass through escaping exactly once. Days are counted from 1970-01-01 in UTC, and
 * ParseDay leans on FormatDay to check what it has read.
 */
#include "server/dashboard/PageFrame.h"

// Sections: the style sheet, the frame, the pieces, numbers and times.

#include <cmath>
#include <cstdio>
#include <ctime>

#include "server/dashboard/Html.h"
#include "server/store/Rollup.h"

namespace server {

namespace {

// Written inline into each page's head by RenderFrame. The class names are a contract with the
// markup built here and in the views: renaming one on either side silently drops its style. The
// open tab has the body's own background and the header has no bottom padding, so the tab runs
// into the page below it. Number columns rely on tabular-nums and on the "num" class for digits
// that line up.
constexpr const char* kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; background: #f1f5f9; color: #0f172a;
       font: 14px/1.45 system-ui, "Segoe UI", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif; }
header.top { background: #0f172a; color: #f8fafc; padding: 18px 32px 0; }
header.top .row { display: flex; justify-content: space-between; align-items: flex-end; gap: 24px;
                  max-width: 1180px; margin: 0 auto; }
header.top h1 { margin: 0; font-size: 22px; font-weight: 650; letter-spacing: .2px; }
header.top .sub { margin: 4px 0 0; color: #94a3b8; }
header.top .stamp { color: #cbd5e1; white-space: nowrap; }
header.top a { color: #93c5fd; }
nav.tabs { display: flex; gap: 4px; max-width: 1180px; margin: 14px auto 0; }
nav.tabs a { color: #cbd5e1; text-decoration: none; padding: 9px 16px; border-radius: 8px 8px 0 0; font-weight: 550; }
nav.tabs a:hover { background: #1e293b; color: #fff; }
nav.tabs a.here { background: #f1f5f9; color: #0f172a; }
main { max-width: 1180px; margin: 0 auto; padding: 20px 32px 8px; }
form.range { display: flex; flex-wrap: wrap; gap: 10px; align-items: center; margin: 0 0 18px; padding: 10px 14px;
             background: #fff; border-radius: 10px; box-shadow: 0 1px 2px rgba(15,23,42,.08); }
form.range label { color: #475569; font-size: 13px; }
form.range .presets { margin-left: auto; display: flex; gap: 8px; }
form.range .presets a { color: #2563eb; text-decoration: none; font-size: 13px; }
.notice { margin: 0 0 16px; padding: 10px 14px; border-radius: 8px; background: #fef3c7; color: #92400e; }
.notice.good { background: #dcfce7; color: #166534; }
.notice.bad { background: #fee2e2; color: #991b1b; }
.cards { display: grid; grid-template-columns: repeat(4, 1fr); gap: 16px; margin-bottom: 20px; }
.card { background: #fff; border-radius: 10px; padding: 14px 18px; box-shadow: 0 1px 2px rgba(15,23,42,.08);
        border-top: 3px solid var(--accent, #64748b); }
.card .label { color: #64748b; font-size: 12px; text-transform: uppercase; letter-spacing: .6px; }
.card .value { font-size: 26px; font-weight: 650; margin-top: 2px; font-variant-numeric: tabular-nums; }
.card .detail { color: #475569; font-size: 13px; }
.panel { background: #fff; border-radius: 10px; padding: 18px 22px; margin-bottom: 20px;
         box-shadow: 0 1px 2px rgba(15,23,42,.08); }
.panel h2 { margin: 0; font-size: 16px; font-weight: 650; }
.panel h3 { margin: 16px 0 6px; font-size: 14px; font-weight: 650; }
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
td { padding: 7px 10px; border-bottom: 1px solid #f1f5f9; vertical-align: top; }
tbody tr:nth-child(even) td { background: #f8fafc; }
td.num, th.num { text-align: right; }
td.mono { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; word-break: break-all; }
td.condition { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; white-space: pre-wrap;
               word-break: break-word; }
td.heat { text-align: right; }
td.when { white-space: nowrap; }
td.flag { color: #b91c1c; font-weight: 600; }
details summary { cursor: pointer; color: #2563eb; font-size: 12px; }
details pre, pre.json { margin: 6px 0 0; padding: 8px 10px; background: #0f172a; color: #e2e8f0; border-radius: 6px;
              font-size: 12px; white-space: pre-wrap; word-break: break-word; max-height: 320px; overflow: auto; }
.badge { display: inline-block; min-width: 28px; padding: 1px 8px; border-radius: 999px; background: #fee2e2;
         color: #b91c1c; font-weight: 650; text-align: center; }
.empty { margin: 8px 0 4px; padding: 22px; text-align: center; color: #64748b; background: #f8fafc;
         border: 1px dashed #cbd5e1; border-radius: 8px; }
fieldset { border: 1px solid #e2e8f0; border-radius: 8px; margin: 10px 0; padding: 10px 14px 12px; }
fieldset fieldset { background: #f8fafc; }
legend { font-weight: 650; padding: 0 6px; }
.fields { display: grid; grid-template-columns: repeat(auto-fill, minmax(250px, 1fr)); gap: 10px 16px; }
.field { display: flex; flex-direction: column; gap: 3px; }
.field.wide { grid-column: 1 / -1; }
.field.note { flex: 1; }
.field .key { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; color: #0f172a; }
.field .type { font-size: 11px; color: #64748b; margin-left: 6px; font-family: inherit; }
.field.fault input, .field.fault textarea { border-color: #dc2626; background: #fef2f2; }
.field .why { color: #b91c1c; font-size: 12px; }
.field .hint { color: #64748b; font-size: 12px; }
input[type=text], input[type=number], input[type=date], input[type=password], textarea, select {
    font: inherit; padding: 5px 8px; border: 1px solid #cbd5e1; border-radius: 6px; background: #fff; }
input[type=text], textarea { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 12px; }
textarea { min-height: 56px; resize: vertical; }
.field.wide textarea.condition { min-height: 44px; }
button { font: inherit; padding: 6px 14px; border-radius: 6px; border: 1px solid #cbd5e1; background: #fff;
         cursor: pointer; }
button.primary { background: #2563eb; border-color: #2563eb; color: #fff; font-weight: 600; }
button.small { padding: 2px 10px; font-size: 12px; }
button.default { position: absolute; left: -9999px; width: 1px; height: 1px; overflow: hidden; }
.actions { display: flex; flex-wrap: wrap; gap: 10px; align-items: center; margin-top: 12px; }
.preview { margin: 0; font-size: 13px; grid-column: 1 / -1; }
.preview.holds { color: #166534; }
.preview.fails { color: #991b1b; }
footer { max-width: 1180px; margin: 0 auto; padding: 4px 32px 28px; color: #94a3b8; font-size: 12px; }
)css";

// One tab of the heading. The path and the name are written into the markup without escaping, so
// both have to stay plain literals with no quotes, ampersands or angle brackets.
struct ViewTab {
    View view;
    const char* path;
    const char* name;
};
// The order here is the order of the tabs on the page. A new View needs a row as well: without one
// it has no tab, its page title is empty and ViewPath sends it to the overview.
constexpr ViewTab kTabs[] = {
    {View::Overview, "/dashboard", "Overview"},
    {View::Adverts, "/dashboard/adverts", "Adverts"},
    {View::RedPackets, "/dashboard/red-packets", "Red packets"},
    {View::Errors, "/dashboard/errors", "Errors"},
    {View::Configuration, "/dashboard/config", "Configuration"},
};

// Shared by the minute and day formats below. The pattern's result has to fit in 31 characters and
// the terminator.
std::string FormatUtc(std::int64_t ms, const char* pattern) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // gives -((1 + 999) / 1000) = -1 s, which is 23:59:59 on 1969-12-31, and not second 0 of the
    // next day.
    const auto seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}

// The form for choosing the days, with the shortcuts beside it and the note on a refused range
// below it. Reads frame.range without a check, so it may be called only when that pointer is set,
// as RenderFrame does.
std::string RangeForm(const Frame& frame) {
    const DayRange& range = *frame.range;
    const std::string path = ViewPath(frame.view);
    // Today comes from the frame's own time and not from the clock, so the shortcuts agree with
    // the "Updated" stamp even when the page is built around midnight.
    const std::int64_t today = DayOf(frame.nowMs);
    std::string presets;
    for (const int days : {1, 7, 30, 90}) {
        // Both ends of a range count, hence the + 1: for 7 days the link runs from today - 6 to
        // today. The ampersand is written as an entity because the address stands inside an
        // attribute.
        presets += "<a href=\"" + path + "?from=" + FormatDay(today - days + 1) +
                   "&amp;to=" + FormatDay(today) + "\">" +
                   (days == 1 ? std::string("Today") : std::to_string(days) + " days") + "</a>";
    }
    // A GET form puts the chosen days into the address under the names "from" and "to", the same
    // ones the shortcuts use, so both ways of choosing arrive as the same kind of request.
    return "<form class=\"range\" method=\"get\" action=\"" + path +
           "\"><label>From <input type=\"date\" name=\"from\" value=\"" + FormatDay(range.first) +
           "\"></label><label>to <input type=\"date\" name=\"to\" value=\"" + FormatDay(range.last) +
           "\"></label><button type=\"submit\">Show</button><span class=\"note\">" + Count(range.days()) +
           (range.days() == 1 ? " day" : " days") + " (UTC)</span><span class=\"presets\">" + presets +
           "</span></form>" +
           (frame.rangeNote.empty() ? "" : "<p class=\"notice\">" + EscapeHtml(frame.rangeNote) + "</p>");
}

}  // namespace

// ---- The frame ----

std::string ViewPath(View view) {
    // A linear search is enough for a handful of tabs. The returned path has no query; callers add
    // the range themselves.
    for (const ViewTab& tab : kTabs) {
        if (tab.view == view) {
            return tab.path;
        }
    }
    // Reached only by a view with no row in kTabs.
    return "/dashboard";
}

// The body is inserted as finished markup, so whoever builds it has to have escaped its texts
// already. The range form appears only when the frame has a range.
std::string RenderFrame(const Frame& frame, std::string_view body) {
    std::string tabs;
    for (const ViewTab& tab : kTabs) {
        // The configuration has no range of days, so its tab drops the query, while the other tabs
        // carry it along and the operator keeps the chosen days when changing views.
        const bool keepsRange = tab.view != View::Configuration && !frame.rangeQuery.empty();
        tabs += std::string("<a href=\"") + tab.path +
                (keepsRange ? "?" + EscapeHtml(frame.rangeQuery) : "") + "\"" +
                (tab.view == frame.view ? " class=\"here\" aria-current=\"page\"" : "") + ">" + tab.name +
                "</a>";
    }
    std::string title;
    for (const ViewTab& tab : kTabs) {
        if (tab.view == frame.view) {
            title = tab.name;
        }
    }
    // Joined unescaped on purpose: the whole address is escaped once, where the Refresh link is
    // written. Escaping the query here as well would turn its "&" into a doubly escaped entity and
    // break the link.
    const std::string self = ViewPath(frame.view) + (frame.rangeQuery.empty() ? "" : "?" + frame.rangeQuery);
    // The chain has to begin with a std::string, because two string literals cannot be joined with
    // +.
    return std::string("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">") +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" + "<title>" + title +
           " · Twofold operator's console</title><style>" + kStyle + "</style></head><body>" +
           "<header class=\"top\"><div class=\"row\"><div><h1>Twofold server</h1><p class=\"sub\">Operator's "
           "console: the title's players, adverts, red packets, reports and remote configuration</p></div>"
           "<div class=\"stamp\">" +
           (frame.signedInAs.empty() ? std::string() : EscapeHtml(frame.signedInAs) + " · ") + "Updated " +
           FormatUtcMinute(frame.nowMs) + " UTC · <a href=\"" + EscapeHtml(self) +
           "\">Refresh</a></div></div><nav class=\"tabs\">" + tabs + "</nav></header><main>" +
           (frame.range != nullptr ? RangeForm(frame) : std::string()) + std::string(body) +
           "</main><footer>twofold-server · days and times in UTC · amounts in yuan · numbers from the "
           "stored "
           "reports, rolled up as they arrive</footer></body></html>\n";
}

// ---- Pieces ----

std::string Card(const char* id, const char* accent, std::string_view label, std::string_view value,
                 std::string_view detail) {
    // The accent is handed over as the CSS variable --accent, which the .card rule reads for its
    // top border. The id and the accent are not escaped and must be literals from the code; the
    // other three are plain text, and markup in them would show as characters.
    return std::string("<div class=\"card\" id=\"") + id + "\" style=\"--accent:" + accent +
           "\"><div class=\"label\">" + EscapeHtml(label) + "</div><div class=\"value\">" +
           EscapeHtml(value) + "</div><div class=\"detail\">" + EscapeHtml(detail) + "</div></div>";
}

// Takes cards already rendered and joined; the style sheet lays them out four to a row.
std::string Cards(std::string_view cards) {
    return "<section class=\"cards\">" + std::string(cards) + "</section>";
}

// The title and the note are plain text and get escaped, the body is markup and does not. The
// note's paragraph is written even for an empty note.
std::string Panel(const char* id, std::string_view title, std::string_view note, std::string_view body) {
    return std::string("<section class=\"panel\" id=\"") + id + "\"><h2>" + EscapeHtml(title) +
           "</h2><p class=\"note\">" + EscapeHtml(note) + "</p>" + std::string(body) + "</section>";
}

std::string Empty(std::string_view text) {
    return "<p class=\"empty\">" + EscapeHtml(text) + "</p>";
}

// Since the text is escaped here, a cell that needs markup inside it has to be written by the
// caller. A null class leaves the attribute out.
std::string Cell(std::string_view text, const char* cls) {
    return std::string("<td") + (cls != nullptr ? std::string(" class=\"") + cls + "\"" : "") + ">" +
           EscapeHtml(text) + "</td>";
}

// The head is a run of th cells without its tr, the rows are complete tr elements. Neither is
// escaped, and nothing checks that they have the same number of columns.
std::string Table(std::string_view head, std::string_view rows) {
    return "<table><thead><tr>" + std::string(head) + "</tr></thead><tbody>" + std::string(rows) +
           "</tbody></table>";
}

// ---- Numbers and times ----

std::string Count(std::int64_t n) {
    return GroupDigits(std::to_string(n));
}

std::string Yuan(Fen fen) {
    // Only the digits before the point are grouped: "1234.50" is split into "1234" and ".50". This
    // relies on FormatYuan always writing a point, since substr would throw if find came back with
    // npos.
    const std::string plain = FormatYuan(fen);
    const std::size_t point = plain.find('.');
    return "¥" + GroupDigits(std::string_view(plain).substr(0, point)) + plain.substr(point);
}

std::string Decimal(double value, int decimals) {
    char text[48];
    // NaN and infinity are written as zero here; a caller who wants them told apart from a real
    // zero must test first, as Percent does. A number too long for the buffer is cut off, not
    // overrun.
    std::snprintf(text, sizeof text, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
    return text;
}

std::string Percent(double share) {
    if (!std::isfinite(share)) {
        return "—";
    }
    // One decimal only below 10%, where it matters: 0.035 gives "3.5%", 0.5 gives "50%" and an
    // exact 0 gives "0%". The choice is made before rounding, so 0.0996 comes out as "10.0%".
    // Shares above 1 are not capped: 1.25 gives "125%".
    return Decimal(share * 100, share * 100 >= 10 || share == 0 ? 0 : 1) + "%";
}

std::string Duration(std::int64_t ms) {
    // Negative spans count as zero, and the rest is rounded to the nearest second before the unit
    // is chosen. So 59,500 ms becomes 60 s and reads "1 min 00 s", never "60 s".
    const std::int64_t seconds = (std::max<std::int64_t>(ms, 0) + 500) / 1000;
    char text[48];
    if (seconds >= 3600) {
        // From an hour on the seconds are dropped, not rounded: 3,930 s is 65 whole minutes and
        // reads "1 h 05 min". Hours go on past 24, as there is no unit for days.
        std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
    } else if (seconds >= 60) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(seconds));
    }
    return text;
}

std::string FormatUtcMinute(std::int64_t ms) {
    return FormatUtc(ms, "%Y-%m-%d %H:%M");
}

// ParseDay compares its input with this text, so a change to the pattern would make it refuse
// every date.
std::string FormatDay(std::int64_t day) {
    return FormatUtc(day * kDayMs, "%Y-%m-%d");
}

// Without the year, the same date in two years looks alike, so this suits labels whose range is
// clear from elsewhere.
std::string ShortDay(std::int64_t day) {
    return FormatUtc(day * kDayMs, "%m-%d");
}

// Accepts exactly the text FormatDay would write, from 1970 on, and leaves day untouched when it
// returns false.
bool ParseDay(std::string_view text, std::int64_t& day) {
    int year = 0;
    int month = 0;
    int date = 0;
    char tail = 0;
    // The %c catches leftovers: "2024-05-1x" has the right length but fills four fields instead of
    // three. Looser spellings that sscanf lets through, such as "2024-+5-01", fail the comparison
    // further down.
    if (text.size() != 10 ||
        std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &year, &month, &date, &tail) != 3 ||
        year < 1970 || year > 9999 || month < 1 || month > 12 || date < 1 || date > 31) {
        return false;
    }
    // Days from civil (proleptic Gregorian), then checked back so that "02-30" is refused.
    const int y = year - (month <= 2 ? 1 : 0);
    // Years begin in March here, so that a leap day falls at the end of one. An era is 400 such
    // years, or 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4
    // * 146097 + 135080 is 719468, and subtracting that makes it day 0. No negative eras arise,
    // because earlier years were refused above.
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t candidate = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    // An impossible date runs on into the next month: "2024-02-30" gives the same day number as
    // 2024-03-01, whose text differs from the input.
    if (FormatDay(candidate) != text) {
        return false;
    }
    day = candidate;
    return true;
}

}  // namespace server
