/*
 * Turns the advert numbers of a date range into the HTML of the adverts page. AdvertsBody asks for
 * the sections in page order and joins their strings; they read the same const DashboardData and
 * share no other changing state, so their order matters to the layout alone. The format sections
 * walk data.adverts, and the charts index its day vectors by day position, so these have to run in
 * step with data.devices. The charts and count tables put a sentence in place of their drawing
 * when the range has nothing for them.
 */
#include "server/dashboard/Views.h"

// Sections: cards, impressions per active device, checks answered yes, busy time-outs and load
// errors, the formats' table, places, other events.

#include <cmath>

#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/SvgChart.h"

namespace server {

namespace {

// ColourOf indexes this by the AdFormat value, so the order has to follow the enumerators. A
// format added without a colour would leave a null pointer at its place, as the array takes its
// length from kAdFormats.
constexpr const char* kFormatColours[kAdFormats] = {palette::kViolet, palette::kBlue, palette::kTeal,
                                                    palette::kAmber};

const char* ColourOf(AdFormat format) {
    return kFormatColours[static_cast<std::size_t>(format)];
}

// The rate divides the range's impressions by its active device-days, not by its number of days,
// so ranges of different length compare: 300 impressions over 150 device-days give 2 per device a
// day.
std::string FormatCards(const DashboardData& data) {
    const auto activeDays = static_cast<double>(data.ActiveDeviceDays());
    std::string cards;
    for (const AdFormatNumbers& numbers : data.adverts) {
        const char* name = EventsOf(numbers.format).name;
        const std::string id = std::string("impressions-") + EventsOf(numbers.format).key;
        // A format the game does not report gets a dash instead of 0, so that missing data is not
        // read as adverts that were not shown.
        if (!numbers.reported) {
            cards +=
                Card(id.c_str(), ColourOf(numbers.format), name, "—", "the game reports no such impressions");
            continue;
        }
        const std::int64_t impressions = numbers.Total(&AdFormatNumbers::impressions);
        const double perDevice = Ratio(static_cast<double>(impressions), activeDays);
        cards += Card(
            id.c_str(), ColourOf(numbers.format), name, Count(impressions),
            (std::isnan(perDevice) ? std::string("—") : Decimal(perDevice)) + " per active device a day");
    }
    return Cards(cards);
}

// Divides day by day, while the card's rate divides the sums of the whole range, so the mean of
// the bars can differ from the card.
std::string ImpressionsChart(const DashboardData& data) {
    const char* note = "Impressions a day of each format, for each device active that day";
    BarChart chart;
    chart.title = "Impressions per active device";
    chart.categories = DayCategories(data.range);
    bool any = false;
    for (const AdFormatNumbers& numbers : data.adverts) {
        if (!numbers.reported) {
            continue;
        }
        ChartSeries series{EventsOf(numbers.format).name, ColourOf(numbers.format), {}};
        for (std::size_t d = 0; d < data.devices.size(); ++d) {
            const std::int64_t active = data.devices[d].active;
            // A day without active devices gets 0 and not a division by zero; it cannot be
            // skipped, because the values follow the day categories by position. 30 impressions on
            // 20 devices give 1.5.
            series.values.push_back(
                active > 0 ? static_cast<double>(numbers.impressions[d]) / static_cast<double>(active) : 0.0);
            any = any || numbers.impressions[d] > 0;
        }
        chart.series.push_back(std::move(series));
    }
    if (!any) {
        return Panel("impressions-per-device", "Impressions per active device", note,
                     Empty("No advert was shown in this range."));
    }
    chart.valueLabel = "Per device";
    chart.categoryLabel = "Day (UTC)";
    chart.leastStep = 0.1;
    chart.format = [](double v) { return Decimal(v, v < 10 ? 1 : 0); };
    return Panel("impressions-per-device", "Impressions per active device", note,
                 ColumnChartSvg(chart, 1116, 280));
}

std::string ChecksChart(const DashboardData& data) {
    const char* note = "Of the game's checks whether an advert can be shown, the share answered yes";
    BarChart chart;
    chart.title = "Checks answered yes";
    chart.categories = DayCategories(data.range);
    bool any = false;
    for (const AdFormatNumbers& numbers : data.adverts) {
        // A format without checks in the range gets no series at all, where ImpressionsChart keeps
        // a reported format whose count is 0.
        if (numbers.Total(&AdFormatNumbers::checks) == 0) {
            continue;
        }
        ChartSeries series{EventsOf(numbers.format).name, ColourOf(numbers.format), {}};
        for (std::size_t d = 0; d < numbers.checks.size(); ++d) {
            // 30 yes among 40 checks give 75. A day without checks gives 0, the same bar as a day
            // whose checks were all answered no.
            series.values.push_back(numbers.checks[d] > 0
                                        ? 100.0 * static_cast<double>(numbers.checksYes[d]) /
                                              static_cast<double>(numbers.checks[d])
                                        : 0.0);
        }
        chart.series.push_back(std::move(series));
        any = true;
    }
    if (!any) {
        return Panel("checks", "Checks answered yes", note,
                     Empty("The game asked for no advert in this range."));
    }
    chart.valueLabel = "Answered yes (%)";
    chart.categoryLabel = "Day (UTC)";
    chart.format = [](double v) { return Decimal(v, 0) + "%"; };
    return Panel("checks", "Checks answered yes", note, ColumnChartSvg(chart, 530, 260));
}

std::string FaultsChart(const DashboardData& data) {
    const char* note =
        "Flagged apart from the impressions: loads that stayed busy past their time-out, and the "
        "load errors the network reported";
    BarChart chart;
    chart.title = "Busy time-outs and load errors";
    chart.categories = DayCategories(data.range);
    // One slot a day, summed over the formats; the loops below index the formats' vectors by this
    // length, so those have to be at least as long as data.devices.
    std::vector<double> busy(data.devices.size(), 0), errors(data.devices.size(), 0);
    bool any = false;
    for (const AdFormatNumbers& numbers : data.adverts) {
        for (std::size_t d = 0; d < busy.size(); ++d) {
            busy[d] += static_cast<double>(numbers.busyTimeouts[d]);
            errors[d] += static_cast<double>(numbers.loadErrors[d]);
            any = any || numbers.busyTimeouts[d] > 0 || numbers.loadErrors[d] > 0;
        }
    }
    if (!any) {
        return Panel("advert-faults", "Busy time-outs and load errors", note,
                     Empty("No busy time-out and no load error in this range."));
    }
    // The vectors are moved into the chart here, so the test for an empty range has to come
    // before, and nothing may read them after.
    chart.series = {{"Busy time-outs", palette::kAmber, std::move(busy)},
                    {"Load errors", palette::kRed, std::move(errors)}};
    chart.valueLabel = "Count";
    chart.categoryLabel = "Day (UTC)";
    return Panel("advert-faults", "Busy time-outs and load errors", note, ColumnChartSvg(chart, 530, 260));
}

std::string FormatTable(const DashboardData& data, const AdPrices& prices) {
    const auto activeDays = static_cast<double>(data.ActiveDeviceDays());
    std::string rows;
    for (const AdFormatNumbers& numbers : data.adverts) {
        const AdFormatEvents& e = EventsOf(numbers.format);
        const Fen price = prices[static_cast<std::size_t>(numbers.format)];
        const std::int64_t impressions = numbers.Total(&AdFormatNumbers::impressions);
        const std::int64_t checks = numbers.Total(&AdFormatNumbers::checks);
        const std::int64_t busy = numbers.Total(&AdFormatNumbers::busyTimeouts);
        const std::int64_t errors = numbers.Total(&AdFormatNumbers::loadErrors);
        const double perDevice = Ratio(static_cast<double>(impressions), activeDays);
        // The price is for a thousand impressions, and the result is rounded to a whole Fen: 1234
        // impressions at 850 come to 1048.9, kept as 1049.
        const auto revenue = static_cast<Fen>(
            std::llround(static_cast<double>(impressions) * static_cast<double>(price) / 1000.0));
        // An empty event name in AdFormatEvents shows as a dash, which stays distinct from a count
        // of 0. The revenue needs both a price above 0 and a reported format; fault counts above 0
        // get the flag class.
        rows += "<tr>" + Cell(e.name) + Cell(numbers.reported ? Count(impressions) : "not reported", "num") +
                Cell(numbers.reported && !std::isnan(perDevice) ? Decimal(perDevice) : "—", "num") +
                Cell(e.check.empty() ? "—" : Count(checks), "num") +
                Cell(e.check.empty()
                         ? "—"
                         : Percent(Ratio(static_cast<double>(numbers.Total(&AdFormatNumbers::checksYes)),
                                         static_cast<double>(checks))),
                     "num") +
                Cell(e.busyTimeout.empty() ? "—" : Count(busy), busy > 0 ? "num flag" : "num") +
                Cell(e.loadError.empty() ? "—" : Count(errors), errors > 0 ? "num flag" : "num") +
                Cell(price > 0 ? Yuan(price) : "not set", "num") +
                Cell(price > 0 && numbers.reported ? Yuan(revenue) : "—", "num") + "</tr>";
    }
    return Panel(
        "formats", "Formats in this range",
        "Impressions, checks and faults of each format, and the revenue estimated at the operator's prices "
        "(twofold-server --ecpm, yuan per thousand impressions)",
        Table("<th>Format</th><th class=\"num\">Impressions</th><th class=\"num\">Per active device a "
              "day</th><th class=\"num\">Checks</th><th class=\"num\">Answered yes</th><th "
              "class=\"num\">Busy time-outs</th><th class=\"num\">Load errors</th><th "
              "class=\"num\">eCPM</th><th class=\"num\">Revenue estimate</th>",
              rows));
}

std::string CountsTable(const char* id, const char* title, const char* note, const char* what,
                        const std::vector<NamedCount>& counts, const char* empty) {
    if (counts.empty()) {
        return Panel(id, title, note, Empty(empty));
    }
    std::string rows;
    // Prints the first 40 in the order given, so the caller's order decides which names are left
    // out of a longer list.
    for (std::size_t i = 0; i < counts.size() && i < 40; ++i) {
        rows += "<tr>" + Cell(counts[i].name, "mono") +
                Cell(counts[i].detail.empty() ? "—" : counts[i].detail, "mono") +
                Cell(Count(counts[i].count), "num") + "</tr>";
    }
    return Panel(
        id, title, note,
        Table(std::string("<th>") + what + "</th><th>Detail</th><th class=\"num\">Count</th>", rows));
}

}  // namespace

// The sections inside a div of class two come in pairs: the checks and faults charts are drawn 530
// wide to share a row, while the impressions chart takes 1116 for itself.
std::string AdvertsBody(const DashboardData& data, const AdPrices& prices) {
    return FormatCards(data) + ImpressionsChart(data) + "<div class=\"two\">" + ChecksChart(data) +
           FaultsChart(data) + "</div>" + FormatTable(data, prices) + "<div class=\"two\">" +
           CountsTable("placements", "Impressions by place", "Where in the game each advert was shown",
                       "Format", data.placements, "No advert was shown in this range.") +
           CountsTable("other-events", "Other events",
                       "The reports no advert number counts, by name and detail", "Event", data.otherEvents,
                       "No other event was reported in this range.") +
           "</div>";
}

}  // namespace server
