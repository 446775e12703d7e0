// The console's views as drawn from their data: stored texts escaped everywhere, charts with their
// axes, numbers that add up, and an empty state wherever there is nothing to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/dashboard/ConfigView.h"
#include "server/dashboard/DashboardRoutes.h"
#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/SvgChart.h"
#include "server/dashboard/Views.h"
#include "server/store/Rollup.h"

namespace server {
namespace {

constexpr std::int64_t kNow = 1'714'568'700'000;  // 2024-05-01 13:05 UTC
// Days are counted from 1970-01-01 in UTC, so kNow falls on day 19844. Tests write other dates as
// offsets from it.
const std::int64_t kToday = DayOf(kNow);

// Builds what a range without any activity holds: one row for each day, with zero counts, rather
// than no rows. Both ends of the range belong to it, so the default 7 days run from kToday - 6 to
// kToday. The last element of each daily series is therefore today, which lets a test set today's
// value through back().
DashboardData EmptyData(std::int64_t days = 7) {
    DashboardData data;
    data.nowMs = kNow;
    data.range = {kToday - days + 1, kToday};
    for (std::int64_t d = data.range.first; d <= data.range.last; ++d) {
        data.devices.push_back({d, 0, 0, 0, 0, 0, 0, 0});
        data.cash.push_back({d, 0, 0, 0, 0, 0, 0});
    }
    data.funnel.assign(kFunnelSteps, 0);
    data.errors.perDay.assign(static_cast<std::size_t>(days), 0);
    for (std::size_t f = 0; f < kAdFormats; ++f) {
        AdFormatNumbers& n = data.adverts[f];
        n.format = kAllAdFormats[f];
        // A format counts as reported when it has an impression event to be counted by; this is
        // separate from having zero impressions.
        n.reported = !EventsOf(n.format).impression.empty();
        // The five daily series get the length of the range, so a view can index them by the same
        // day as the device rows.
        for (auto* counts : {&n.impressions, &n.checks, &n.checksYes, &n.busyTimeouts, &n.loadErrors}) {
            counts->assign(static_cast<std::size_t>(days), 0);
        }
    }
    return data;
}

// Joins the four views so that one search covers them. ConfigBody takes other data and is added by
// the test that needs it. With the default prices, the advert view has no revenue to estimate and
// says so.
std::string AllViews(const DashboardData& data, const AdPrices& prices = {}) {
    return OverviewBody(data) + AdvertsBody(data, prices) + RedPacketsBody(data, prices) + ErrorsBody(data);
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(DashboardPageTest, AnEmptyDatabaseShowsEmptyStates) {
    const std::string page = AllViews(EmptyData());
    for (const char* text :
         {"No device reported in this range.", "No session was reported in this range.",
          "No new device loaded the configuration in this range.", "No new device in this range.",
          "No advert was shown in this range.", "The game asked for no advert in this range.",
          "No busy time-out and no load error in this range.",
          "No red packet was granted or opened in this range.", "Nothing was paid out in this range.",
          "No player has logged in yet.", "No withdrawal has been ordered yet.",
          "No error was reported in this range.", "no prices set (twofold-server --ecpm)"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    // The data has seven rows of zeros, so a view must judge emptiness by the counts and not by
    // missing rows. A chart of zeros would show up here as an svg element.
    EXPECT_EQ(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(DashboardPageTest, StoredTextsAreEscapedEverywhere) {
    // Holds the five characters that matter in HTML text and attributes: both angle brackets, both
    // kinds of quote and the ampersand.
    const std::string hostile = "<script>alert('x')</script>&\"";
    DashboardData data = EmptyData();
    // Counts above zero on the last day give the views something to draw beside the stored texts,
    // in place of their empty states.
    data.devices.back().active = 2;
    data.adverts[0].impressions.back() = 3;
    data.placements.push_back({"Rewarded video", hostile, 3});
    data.otherEvents.push_back({hostile, hostile, 4});
    data.players.push_back({1, hostile, hostile, hostile, 150, 2, kNow, kNow});
    data.withdrawals.push_back({hostile, 1, 10000, kNow});
    data.errors.conditions = 1;
    data.errors.reports = 4;
    data.errors.perDay.back() = 4;
    data.errors.top.push_back({hostile, 4, kNow, kNow, hostile, hostile});
    std::string page = AllViews(data);
    // The document brings markup of its own, a bold tag inside a JSON string, so the text of the
    // configuration is checked as well as the author and note style fields around it.
    ConfigVersion version{3, kNow, hostile, hostile, 0, R"({"configs":[{"userLabel":"<b>"}]})"};
    ConfigPage config;
    config.served = version;
    config.versions = {version};
    config.servedText = version.document;
    page += ConfigBody(config);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("alert('x')"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // The rows and the version carry the text 12 times: 1 in the placement, 2 in the other event,
    // 3 in the player, 1 in the withdrawal, 3 in the error and 2 in the version. Asking for at
    // least ten whole escaped copies keeps a view from passing by leaving the text out.
    EXPECT_GE(Occurrences(page, "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), 10u);
}

TEST(DashboardPageTest, NumbersOfARange) {
    DashboardData data = EmptyData(2);
    // Two days with 4 and 6 active devices make 10 device-days, the divisor of the averages below.
    // The days differ in size on purpose: an average of daily ratios then gives another result
    // than the ratio of the sums.
    data.devices = {{kToday - 1, 4, 4, 6, 6 * 300'000, 1, 0, 0}, {kToday, 6, 2, 6, 6 * 600'000, 0, 0, 0}};
    data.funnel = {6, 5, 4, 2, 1};
    data.adverts[0].impressions = {10, 30};
    data.adverts[1].checks = {8, 2};
    data.adverts[1].checksYes = {6, 0};
    data.cash = {{kToday - 1, 5, 500, 4, 400, 0, 0}, {kToday, 2, 200, 2, 200, 1, 300}};
    // Prices are in fen for a thousand impressions, so 10'00 is 1000 fen. The first price belongs
    // to adverts[0], the format with the 40 impressions.
    const AdPrices prices = {10'00, 0, 0, 0};  // ¥10 for a thousand rewarded impressions
    const std::string overview = OverviewBody(data);
    const std::string adverts = AdvertsBody(data, prices);
    const std::string cash = RedPacketsBody(data, prices);
    EXPECT_NE(overview.find(">5.0</div><div class=\"detail\">mean a day; peak 6 on 2024-05-01<"),
              std::string::npos);
    // Sessions are summed before dividing: (6 + 6) / (4 + 6) = 1.20. Averaging the daily 1.5 and
    // 1.0 would show 1.25.
    EXPECT_NE(overview.find(">1.20</div><div class=\"detail\">12 sessions<"),
              std::string::npos);  // 12 over 10
    // Time is divided by sessions, not by devices: (6 × 300 s + 6 × 600 s) / 12 = 450 s.
    EXPECT_NE(overview.find(">7 min 30 s<"), std::string::npos);
    // Today's 2 new devices stay out of the divisor, since their next day has not come. Counting
    // them would give 1 of 6, or 17%.
    EXPECT_NE(overview.find(">25%</div>"), std::string::npos) << "1 of the 4 devices of yesterday came back";
    // The fourth step has 2 devices: 2 of the 6 that began, and 2 of the 4 that reached the third
    // step.
    EXPECT_NE(overview.find("33% of all · 50% of the step before"), std::string::npos);
    EXPECT_NE(adverts.find(">40</div><div class=\"detail\">4.00 per active device a day<"),
              std::string::npos);
    EXPECT_NE(adverts.find("<td class=\"num\">60%</td>"), std::string::npos) << "6 of 10 checks answered yes";
    EXPECT_NE(adverts.find("<td class=\"num\">¥0.40</td>"), std::string::npos)
        << "40 impressions at ¥10 a thousand";
    // Paid out is 400 + 200 = 600 fen over 10 device-days. Neither the 500 and 200 fen before it
    // in the rows nor the 300 fen in the last column enters this sum.
    EXPECT_NE(cash.find(">¥0.60</div><div class=\"detail\">paid out, per device a day<"), std::string::npos);
    EXPECT_NE(cash.find(">1500%</div>"), std::string::npos) << "¥6 paid out against ¥0.40";
    // Day 1 of today's cohort has not come yet; day 7 of none of them.
    EXPECT_NE(overview.find("<td>2024-05-01</td><td class=\"num\">2</td><td class=\"heat\">—</td>"),
              std::string::npos);
}

TEST(DashboardPageTest, ChartsHaveAxesLabelsAndTooltips) {
    BarChart chart;
    chart.title = "Red packets per day";
    chart.categories = {"04-30", "05-01"};
    chart.series = {{"Granted", "#e11d48", {4, 7}}, {"Opened", "#f59e0b", {1, 0}}};
    chart.valueLabel = "Red packets";
    chart.categoryLabel = "Day (UTC)";
    const std::string svg = ColumnChartSvg(chart, 500, 260);
    EXPECT_NE(svg.find("aria-label=\"Red packets per day\""), std::string::npos);
    // The 8 is the top of the axis: the largest value is 7, and ticks in steps of 2 end at the
    // first one that covers it.
    for (const char* text : {">Day (UTC)<", ">Red packets<", ">04-30<", ">05-01<", ">Granted<", ">Opened<",
                             ">8<", "<title>05-01 · Granted: 7</title>"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(Occurrences(svg, "<rect"), 3u + 2u) << "a zero draws no bar; and the two legend swatches";
    chart.format = [](double yuan) { return "¥" + Decimal(yuan); };
    // Lets the ticks fall between whole yuan. With a least step of 1, a largest value of 0.25
    // would leave an axis of just 0 and 1, with both bars near the bottom.
    chart.leastStep = 0.01;
    chart.series = {{"Paid out", "#f59e0b", {0.25, 0.05}}};
    const std::string money = ColumnChartSvg(chart, 500, 260);
    EXPECT_NE(money.find(">¥0.05<"), std::string::npos) << "the axis ticks of yuan step by round fen";
    EXPECT_NE(money.find(">¥0.25<"), std::string::npos)
        << "the axis ends at the first tick at or above the largest";
    EXPECT_NE(money.find("<title>04-30 · Paid out: ¥0.25</title>"), std::string::npos);
}

TEST(DashboardPageTest, AxisTicksAreRoundNumbers) {
    // In these cases the step is 1, 2 or 5 times a power of ten, and no more than five steps reach
    // the largest value. For 7, steps of 1 would need seven, so it takes 2 and ends at 8; for 11,
    // steps of 2 would need six, so it takes 5 and ends at 15. A largest value of 0 still gets an
    // axis from 0 to 1, which leaves no zero height to divide by.
    const struct {
        double max;
        double leastStep;
        std::vector<double> ticks;
    } cases[] = {
        {0, 1, {0, 1}},
        {1, 1, {0, 1}},
        {5, 1, {0, 1, 2, 3, 4, 5}},
        {7, 1, {0, 2, 4, 6, 8}},
        {11, 1, {0, 5, 10, 15}},
        {980, 1, {0, 200, 400, 600, 800, 1000}},
        {0.37, 0.01, {0, 0.1, 0.2, 0.3, 0.4}},
        {0.03, 0.01, {0, 0.01, 0.02, 0.03}},
        {1.7, 0.1, {0, 0.5, 1, 1.5, 2}},
    };
    for (const auto& c : cases) {
        const std::vector<double> ticks = AxisTicks(c.max, c.leastStep);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.max;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Ticks such as 0.3 have no exact binary form, so they are compared with a tolerance.
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.max;
        }
    }
}

TEST(DashboardPageTest, RangesOfDays) {
    // Without a query the range is the 30 days ending today. Ends in the wrong order are swapped
    // without a note. A date that does not exist or cannot be read brings back the default with a
    // note, and a range that is too long keeps its end and is cut to 366 days, also with a note.
    const struct {
        const char* query;
        DayRange range;
        bool noted;
    } cases[] = {
        {"", {kToday - 29, kToday}, false},
        {"from=2024-04-01&to=2024-04-07", {kToday - 30, kToday - 24}, false},
        {"from=2024-04-07&to=2024-04-01", {kToday - 30, kToday - 24}, false},
        {"from=2024-05-01&to=2024-05-01", {kToday, kToday}, false},
        {"from=2024-02-30&to=2024-05-01", {kToday - 29, kToday}, true},
        {"from=yesterday&to=2024-05-01", {kToday - 29, kToday}, true},
        {"from=2020-01-01&to=2024-05-01", {kToday - 365, kToday}, true},
    };
    for (const auto& c : cases) {
        // Starts empty for each case, so a note left by one query cannot pass for the note of the
        // next.
        std::string note;
        const DayRange range = RangeOf(c.query, kToday, note);
        EXPECT_EQ(range.first, c.range.first) << c.query;
        EXPECT_EQ(range.last, c.range.last) << c.query;
        EXPECT_EQ(!note.empty(), c.noted) << c.query;
    }
    std::int64_t day = 0;
    // Pins day numbers to the Unix epoch, the count that DayOf uses for timestamps.
    ASSERT_TRUE(ParseDay("1970-01-01", day));
    EXPECT_EQ(day, 0);
    ASSERT_TRUE(ParseDay("2024-02-29", day));
    EXPECT_EQ(FormatDay(day), "2024-02-29");
    // 2023 is not a leap year: the day is checked against the calendar and not just against 31.
    EXPECT_FALSE(ParseDay("2023-02-29", day));
}

TEST(DashboardPageTest, LongTextsAreShortenedByCharacter) {
    // The text has 6 characters but 18 bytes in UTF-8. The limit of 4 counts characters kept, and
    // the ellipsis comes on top of it; cutting by bytes would split the second character.
    EXPECT_EQ(Shorten("网络连接失败", 4), "网络连接…");
    EXPECT_EQ(Shorten("short", 10), "short");
}

}  // namespace
}  // namespace server
