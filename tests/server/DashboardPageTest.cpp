// The operator's page as drawn from its data: stored texts escaped, charts with their axes,
// and an empty state wherever there is nothing to show.
#include <gtest/gtest.h>

#include "server/dashboard/DashboardPage.h"
#include "server/dashboard/Html.h"
#include "server/dashboard/SvgChart.h"

namespace server {
namespace {

// Builds DashboardData by hand and searches the HTML and SVG text that the renderers return, so no
// server or database takes part. EmptyData supplies a fixed time and a day of zero hours, which a
// test renders as it is or after adding rows. The chart, tick and shortening tests call their
// helpers directly.
constexpr std::int64_t kNow = 1'714'568'700'000;  // 2024-05-01 13:05 UTC

DashboardData EmptyData() {
    DashboardData data;
    data.nowMs = kNow;
    for (int i = 0; i < 24; ++i) {
        // Integer division cuts the time down to its full hour, here 13:00. Index 23 is that hour
        // and index 0 lies 23 hours earlier, at 14:00 the day before, so the list runs from oldest
        // to newest.
        data.hours.push_back({kNow / 3'600'000 * 3'600'000 - (23 - i) * 3'600'000LL, 0, 0, 0});
    }
    return data;
}

TEST(DashboardPageTest, EmptyDatabaseShowsEmptyStates) {
    const std::string page = RenderDashboard(EmptyData());
    for (const char* text :
         {"No events in the last 24 hours.", "No red packets granted or opened in the last 24 hours.",
          "No events have been reported yet.", "No player has logged in yet.",
          "No withdrawal has been ordered yet.", "No error has been reported."}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    // Without data the charts are left out altogether, not drawn with empty axes.
    EXPECT_EQ(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("2024-05-01 13:05 UTC"), std::string::npos);
}

TEST(DashboardPageTest, StoredTextsAreEscapedEverywhere) {
    DashboardData data = EmptyData();
    // The text holds the five characters with a special meaning in HTML, and it goes into the text
    // columns of each table below, so one column written raw is enough to fail the test.
    const std::string hostile = "<script>alert('x')</script>&\"";
    data.hours.back().events = 3;
    data.eventsByName.push_back({hostile, 3});
    data.players.push_back({1, hostile, hostile, hostile, 150, 2, kNow, kNow});
    data.withdrawals.push_back({hostile, 1, 10000, kNow});
    data.errors.push_back({hostile, 4, kNow, kNow, hostile, hostile});
    const std::string page = RenderDashboard(data);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("alert('x')"), std::string::npos);
    // The escaped form has to be present as well, since the two checks above would also pass if
    // the page dropped the text.
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
}

TEST(DashboardPageTest, ChartsHaveAxesLabelsAndTooltips) {
    BarChart chart;
    chart.title = "Red packets per hour";
    chart.categories = {"12:00", "13:00"};
    // The largest value is 7, which gives ticks in steps of 2 up to 8; that is why the label 8 is
    // expected although no bar has that value.
    chart.series = {{"Granted", "#e11d48", {4, 7}}, {"Opened", "#f59e0b", {1, 0}}};
    chart.valueLabel = "Red packets";
    chart.categoryLabel = "Hour (UTC)";
    const std::string svg = ColumnChartSvg(chart, 500, 260);
    EXPECT_NE(svg.find("aria-label=\"Red packets per hour\""), std::string::npos);
    for (const char* text : {">Hour (UTC)<", ">Red packets<", ">12:00<", ">13:00<", ">Granted<", ">Opened<",
                             ">8<", "<title>13:00 · Granted: 7</title>"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // A zero value draws no bar: three bars in all.
    std::size_t bars = 0;
    for (std::size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) {
        ++bars;
    }
    // The count covers each rect in the drawing: bars for 4, 7 and 1, plus the swatches. Adding a
    // rect for a background or frame would change this number.
    EXPECT_EQ(bars, 3u + 2u);  // and the two legend swatches
}

TEST(DashboardPageTest, AxisTicksAreRoundNumbers) {
    // The ticks start at 0, keep an even step and end at or above the maximum: 11 takes steps of 5
    // up to 15, and 980 takes steps of 200 up to 1000. A maximum of 0 still yields 0 and 1, so the
    // scale never has zero height.
    const struct {
        std::int64_t max;
        std::vector<std::int64_t> ticks;
    } cases[] = {
        {0, {0, 1}},
        {1, {0, 1}},
        {5, {0, 1, 2, 3, 4, 5}},
        {7, {0, 2, 4, 6, 8}},
        {10, {0, 2, 4, 6, 8, 10}},
        {11, {0, 5, 10, 15}},
        {980, {0, 200, 400, 600, 800, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisTicks(c.max), c.ticks) << c.max;
    }
}

TEST(DashboardPageTest, LongTextsAreShortenedByCharacter) {
    // Four of the six characters stay and the ellipsis comes on top of the limit. Each of these
    // characters takes three bytes in UTF-8, so a cut by bytes could split one.
    EXPECT_EQ(Shorten("网络连接失败", 4), "网络连接…");
    EXPECT_EQ(Shorten("short", 10), "short");
}

}  // namespace
}  // namespace server
