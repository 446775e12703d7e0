/*
 * Builds the body of the overview from a loaded DashboardData: cards, charts of devices and
 * sessions per day, the first-run funnel and the retention table. The per-day pieces walk
 * data.devices, which is expected to hold one entry for each day of the range in ascending order,
 * matching DayCategories. Ratio gives NaN where there is nothing to divide by, and the cards that
 * test for it show a dash. DayCategories and Ratio lie outside the unnamed namespace because other
 * views can use them too.
 */
#include "server/dashboard/Views.h"

// Sections: cards, devices and sessions per day, retention cohorts, the first-run funnel.

#include <cmath>
#include <limits>

#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/SvgChart.h"
#include "server/store/Rollup.h"

namespace server {

namespace {

// Matched to data.funnel by index, so a step added there needs its name here at the same place.
constexpr const char* kStepNames[] = {"Configuration loaded", "First game started",
                                      "Tutorial finished (first game ended)", "A continue taken",
                                      "A red packet opened"};

// Collects one number per day with the given function, in the order of data.devices, so the values
// line up with the chart's categories.
template <class Member>
std::vector<double> PerDay(const DashboardData& data, Member member) {
    std::vector<double> values;
    for (const DeviceDay& day : data.devices) {
        values.push_back(member(day));
    }
    return values;
}

std::string DeviceCards(const DashboardData& data) {
    // activeDays counts device-days: one device active on three days adds 3. It is the base for
    // the daily mean and for sessions per device, not a number of distinct devices.
    std::int64_t activeDays = 0, newDevices = 0, sessions = 0, sessionMs = 0, peak = 0,
                 peakDay = data.range.last;
    for (const DeviceDay& day : data.devices) {
        activeDays += day.active;
        newDevices += day.newDevices;
        sessions += day.sessions;
        sessionMs += day.sessionMs;
        // The strict comparison keeps the earliest day when several share the peak. peakDay's
        // starting value is not shown, as a peak of 0 gets another text.
        if (day.active > peak) {
            peak = day.active;
            peakDay = day.day;
        }
    }
    // Divides by the whole range, quiet days included: 90 device-days in 30 days give a mean of
    // 3.0. The lower bound of 1 keeps the division defined.
    const double days = static_cast<double>(std::max<std::int64_t>(data.range.days(), 1));
    const double sessionsPerDevice = Ratio(static_cast<double>(sessions), static_cast<double>(activeDays));
    const double meanLength = Ratio(static_cast<double>(sessionMs), static_cast<double>(sessions));
    // Day-1 retention of the cohorts old enough to have had their day 1.
    std::int64_t cohort = 0, back = 0;
    const std::int64_t today = DayOf(data.nowMs);
    for (const DeviceDay& day : data.devices) {
        // Today's new devices cannot have come back yet and would pull the share down. With today
        // as day 100, the cohort of day 99 counts and that of day 100 does not.
        if (day.day + 1 <= today) {
            cohort += day.newDevices;
            back += day.retained1;
        }
    }
    return Cards(
        Card("daily-active", palette::kSky, "Daily active devices",
             Decimal(static_cast<double>(activeDays) / days, 1),
             peak == 0 ? "mean a day; none reported in the range"
                       : "mean a day; peak " + Count(peak) + " on " + FormatDay(peakDay)) +
        Card("new-devices", palette::kBlue, "New devices", Count(newDevices), "first seen in the range") +
        Card("sessions-per-device", palette::kViolet, "Sessions per active device",
             std::isnan(sessionsPerDevice) ? "—" : Decimal(sessionsPerDevice),
             Count(sessions) + (sessions == 1 ? " session" : " sessions")) +
        Card("session-length", palette::kTeal, "Session length",
             std::isnan(meanLength) ? "—" : Duration(std::llround(meanLength)),
             "mean, by the devices' clocks") +
        Card("day-1-retention", palette::kGreen, "Day-1 retention",
             Percent(Ratio(static_cast<double>(back), static_cast<double>(cohort))),
             Count(back) + " of " + Count(cohort) + " came back the next day") +
        Card("players", palette::kAmber, "Players", Count(data.totals.players),
             "logged in to the cash server, ever") +
        Card("devices", palette::kSlate, "Devices", Count(data.totals.devices),
             "sent the game's reports, ever") +
        Card(
            "funnel-reached", palette::kRose, "Red packet opened",
            Percent(Ratio(static_cast<double>(data.funnel.back()), static_cast<double>(data.funnel.front()))),
            "of the new devices that loaded the configuration"));
}

std::string DevicesChart(const DashboardData& data) {
    const char* note = "Devices that sent a report that day, and the ones first seen that day";
    std::int64_t any = 0;
    for (const DeviceDay& day : data.devices) {
        any += day.active;
    }
    // A device first seen on a day is expected among that day's active ones, so the active sum
    // alone decides whether there is something to draw.
    if (any == 0) {
        return Panel("devices-per-day", "Active and new devices", note,
                     Empty("No device reported in this range."));
    }
    BarChart chart;
    chart.title = "Active and new devices per day";
    chart.categories = DayCategories(data.range);
    chart.series = {
        {"Active", palette::kSky, PerDay(data, [](const DeviceDay& d) { return double(d.active); })},
        {"New", palette::kBlue, PerDay(data, [](const DeviceDay& d) { return double(d.newDevices); })}};
    chart.valueLabel = "Devices";
    chart.categoryLabel = "Day (UTC)";
    return Panel("devices-per-day", "Active and new devices", note, ColumnChartSvg(chart, 1116, 280));
}

std::string SessionCharts(const DashboardData& data) {
    const char* note =
        "A session starts with the game's start or its return to the foreground and ends in the "
        "background or after 30 minutes without a report";
    std::int64_t sessions = 0;
    for (const DeviceDay& day : data.devices) {
        sessions += day.sessions;
    }
    // One empty panel stands in for both charts, since each of them is built on sessions.
    if (sessions == 0) {
        return Panel("sessions", "Sessions", note, Empty("No session was reported in this range."));
    }
    BarChart perDevice;
    perDevice.title = "Sessions per active device";
    perDevice.categories = DayCategories(data.range);
    perDevice.series = {{"Sessions per active device", palette::kViolet, PerDay(data, [](const DeviceDay& d) {
                             // A day without active devices gives 0 instead of a division by zero,
                             // so it has a value and later days keep their place.
                             return d.active > 0 ? double(d.sessions) / double(d.active) : 0.0;
                         })}};
    perDevice.valueLabel = "Sessions";
    perDevice.categoryLabel = "Day (UTC)";
    perDevice.leastStep = 0.1;
    // One decimal below 10, where it matters, and none from 10 up, to keep the labels short.
    perDevice.format = [](double v) { return Decimal(v, v < 10 ? 1 : 0); };
    BarChart length;
    length.title = "Mean session length";
    length.categories = perDevice.categories;
    length.series = {{"Minutes", palette::kTeal, PerDay(data, [](const DeviceDay& d) {
                          // Milliseconds per session turned into minutes: 600,000 ms in 4 sessions
                          // is 150,000 ms each, or 2.5.
                          return d.sessions > 0 ? double(d.sessionMs) / double(d.sessions) / 60'000.0 : 0.0;
                      })}};
    length.valueLabel = "Minutes";
    length.categoryLabel = "Day (UTC)";
    length.leastStep = 0.1;
    length.format = [](double v) { return Decimal(v, v < 10 ? 1 : 0); };
    return "<div class=\"two\">" +
           Panel("sessions-per-device", "Sessions per active device", note,
                 ColumnChartSvg(perDevice, 530, 260)) +
           Panel("session-length", "Session length", "The mean, in minutes of the devices' own clocks",
                 ColumnChartSvg(length, 530, 260)) +
           "</div>";
}

/// A retention cell: the share, shaded by it, or "—" before the cohort's day N has come.
std::string RetentionCell(std::int64_t retained, std::int64_t cohort, bool reached) {
    // The dash means "cannot be known yet", which differs from 0 percent, where the day has come
    // and nobody returned. The test for an empty cohort also guards the division below.
    if (!reached || cohort == 0) {
        return "<td class=\"heat\">—</td>";
    }
    const double share = static_cast<double>(retained) / static_cast<double>(cohort);
    // The two digits after "0." in the colour's opacity, from 6 to 76, so that a share of 0 still
    // has a tint and the text stays readable on a full one. A share of 0.5 gives 41, so 0.41; 0.02
    // gives 7, which needs the leading zero to become 0.07 and not 0.7. The min caps a share above
    // 1.
    const int alpha = static_cast<int>(std::lround(std::min(share, 1.0) * 70)) + 6;
    return "<td class=\"heat\" style=\"background: rgba(22,163,74,0." + std::string(alpha < 10 ? "0" : "") +
           std::to_string(alpha) + ")\" title=\"" + Count(retained) + " of " + Count(cohort) + "\">" +
           EscapeHtml(Percent(share)) + "</td>";
}

std::string RetentionTable(const DashboardData& data) {
    std::string note =
        "Devices by the day they were first seen, and the share of them that reported again on "
        "day 1, 7 and 30 after it (newest first)";
    // In a range of 30 days ending today the oldest cohort is 29 days old, so its day 30 has not
    // come.
    if (data.range.days() <= 30) {
        note += "; day 30 needs a cohort 30 days old: a longer range shows it";
    }
    // Measured against the present day, not the end of the range, so a range in the past shows its
    // later returns too.
    const std::int64_t today = DayOf(data.nowMs);
    std::string rows;
    for (auto it = data.devices.rbegin(); it != data.devices.rend(); ++it) {
        // Days without new devices have no cohort and get no row; if that leaves none, the empty
        // panel is shown.
        if (it->newDevices == 0) {
            continue;
        }
        rows += "<tr>" + Cell(FormatDay(it->day)) + Cell(Count(it->newDevices), "num") +
                RetentionCell(it->retained1, it->newDevices, it->day + 1 <= today) +
                RetentionCell(it->retained7, it->newDevices, it->day + 7 <= today) +
                RetentionCell(it->retained30, it->newDevices, it->day + 30 <= today) + "</tr>";
    }
    if (rows.empty()) {
        return Panel("retention", "Retention by first day", note, Empty("No new device in this range."));
    }
    return Panel("retention", "Retention by first day", note,
                 Table("<th>First day</th><th class=\"num\">New devices</th><th class=\"num\">Day 1</th>"
                       "<th class=\"num\">Day 7</th><th class=\"num\">Day 30</th>",
                       rows));
}

std::string FunnelChart(const DashboardData& data) {
    const char* note =
        "The devices first seen in the range, by the furthest step of their first run they took "
        "in order (the last from the cash server, through the player's login)";
    // The first step is the base of the shares below, so without it there is no chart to draw.
    if (data.funnel.front() == 0) {
        return Panel("funnel", "First-run funnel", note,
                     Empty("No new device loaded the configuration in this range."));
    }
    BarChart chart;
    chart.title = "First-run funnel";
    ChartSeries series{"Devices", palette::kRose, {}};
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < data.funnel.size(); ++i) {
        chart.categories.push_back(kStepNames[i]);
        series.values.push_back(static_cast<double>(data.funnel[i]));
        const double ofFirst =
            Ratio(static_cast<double>(data.funnel[i]), static_cast<double>(data.funnel.front()));
        // The first step has nothing before it, and the test also keeps i - 1 in range. With 200,
        // 150 and 60 devices the third step is 0.3 of all and 0.4 of the step before. Each row
        // gets a note, even an empty one, because RowChartSvg receives them as a list beside the
        // categories.
        notes.push_back(i == 0 ? ""
                               : Percent(ofFirst) + " of all · " +
                                     Percent(Ratio(static_cast<double>(data.funnel[i]),
                                                   static_cast<double>(data.funnel[i - 1]))) +
                                     " of the step before");
    }
    chart.series.push_back(std::move(series));
    chart.valueLabel = "Devices";
    chart.labelWidth = 290;
    chart.valueWidth = 260;
    return Panel("funnel", "First-run funnel", note, RowChartSvg(chart, 1116, notes));
}

}  // namespace

// Both ends are included: days 10 to 12 give three labels. A range with first after last gives
// none.
std::vector<std::string> DayCategories(const DayRange& range) {
    std::vector<std::string> categories;
    for (std::int64_t day = range.first; day <= range.last; ++day) {
        categories.push_back(ShortDay(day));
    }
    return categories;
}

double Ratio(double a, double b) {
    // NaN keeps "nothing to measure" apart from a true 0. Callers that format the result
    // themselves must test for it first, as DeviceCards does before it rounds the session length.
    return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}

std::string OverviewBody(const DashboardData& data) {
    // The order here is the order on the page.
    return DeviceCards(data) + DevicesChart(data) + SessionCharts(data) + FunnelChart(data) +
           RetentionTable(data);
}

}  // namespace server
