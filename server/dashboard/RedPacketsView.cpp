/*
 * Renders the body of the red packets view from data already loaded and the operator's advert
 * prices. The same days feed the summary cards, the two charts and the day table, while the
 * players and withdrawals tables print lists as they were handed over. Amounts stay in fen until
 * they are written or charted. Without a price above zero, revenue is shown as missing and not as
 * zero. The functions only read their arguments, so the order in which they run does not matter.
 */
#include "server/dashboard/Views.h"

// Sections: cards, red packets per day, payout against revenue, the days' table, players and
// withdrawals.

#include <cmath>

#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/SvgChart.h"

namespace server {

namespace {

// What the range adds up to. Money that moved is counted in whole fen, but the revenue is an
// estimate and may hold fractions of a fen, so it stays a double until it is shown.
struct CashTotals {
    std::int64_t granted = 0, opened = 0, withdrawals = 0;
    Fen grantedFen = 0, openedFen = 0, withdrawnFen = 0;
    double revenueFen = 0;
};

// The index d picks the day both in data.cash and for RevenueFen, so the two must keep the same
// order. Revenue is added up unrounded; the card can therefore differ by a few fen from the
// rounded days of the table. An empty range gives zeros.
CashTotals Sum(const DashboardData& data, const AdPrices& prices) {
    CashTotals t;
    for (std::size_t d = 0; d < data.cash.size(); ++d) {
        const CashDay& day = data.cash[d];
        t.granted += day.granted;
        t.grantedFen += day.grantedFen;
        t.opened += day.opened;
        t.openedFen += day.openedFen;
        t.withdrawals += day.withdrawals;
        t.withdrawnFen += day.withdrawnFen;
        t.revenueFen += data.RevenueFen(prices, d);
    }
    return t;
}

// Tells "no prices given" from "no revenue earned": one price above zero is enough, and the
// revenue figures are then shown even if they come to nothing.
bool PricesSet(const AdPrices& prices) {
    for (const Fen price : prices) {
        if (price > 0) {
            return true;
        }
    }
    return false;
}

// Rounds to the nearest fen, halves away from zero: 22.5 becomes 23 fen. A NaN must be caught
// before this call, because llround has no meaningful result for it.
std::string YuanOf(double fen) {
    return Yuan(std::llround(fen));
}

std::string CashCards(const DashboardData& data, const AdPrices& prices) {
    const CashTotals t = Sum(data, prices);
    // Fen paid out per device and day: 5,000 fen over 200 active device days is 25 fen. With no
    // active device the ratio can be NaN, which the card shows as a dash.
    const double costPerDevice =
        Ratio(static_cast<double>(t.openedFen), static_cast<double>(data.ActiveDeviceDays()));
    const bool priced = PricesSet(prices);
    // Eight cards, two full rows of the four-column grid. The first six come from the range's
    // sums, or from ratios of them; the last two come from data.totals and so do not follow from
    // the days added up above. In the payout share both sides are in fen, so the unit cancels out:
    // 800 fen paid against 1,000 fen of revenue is "80%".
    return Cards(
        Card("granted", palette::kRose, "Red packets granted", Count(t.granted),
             Yuan(t.grantedFen) + " in them") +
        Card("opened", palette::kAmber, "Red packets opened", Count(t.opened),
             Yuan(t.openedFen) + " paid out to balances") +
        Card("withdrawn", palette::kGreen, "Withdrawn", Yuan(t.withdrawnFen),
             Count(t.withdrawals) + " withdrawals ordered") +
        Card("cost-per-device", palette::kViolet, "Cost per active device",
             std::isnan(costPerDevice) ? "—" : YuanOf(costPerDevice), "paid out, per device a day") +
        Card("revenue", palette::kBlue, "Advertising revenue", priced ? YuanOf(t.revenueFen) : "—",
             priced ? "estimated at the operator's prices" : "no prices set (twofold-server --ecpm)") +
        Card("payout-share", palette::kRed, "Payout against revenue",
             priced ? Percent(Ratio(static_cast<double>(t.openedFen), t.revenueFen)) : "—",
             "paid out ÷ estimated revenue") +
        Card("balances", palette::kSlate, "Balances held", Yuan(data.totals.balancesFen),
             "owed to players now") +
        Card("waiting", palette::kSky, "Waiting to be opened",
             Count(data.totals.packetsGranted - data.totals.packetsOpened), "granted, not opened yet"));
}

// The categories come from the range and the values from data.cash, so both have to cover the same
// days in the same order, or bars would stand under the wrong day.
std::string PacketsChart(const DashboardData& data) {
    const char* note = "Granted by the policy, opened by the players";
    BarChart chart;
    chart.title = "Red packets per day";
    chart.categories = DayCategories(data.range);
    ChartSeries granted{"Granted", palette::kRose, {}}, opened{"Opened", palette::kAmber, {}};
    bool any = false;
    for (const CashDay& day : data.cash) {
        granted.values.push_back(static_cast<double>(day.granted));
        opened.values.push_back(static_cast<double>(day.opened));
        any = any || day.granted > 0 || day.opened > 0;
    }
    // A range of zeros would draw bare axes, so the panel says in words that nothing happened. It
    // keeps its id and title either way.
    if (!any) {
        return Panel("packets-per-day", "Red packets per day", note,
                     Empty("No red packet was granted or opened in this range."));
    }
    chart.series = {std::move(granted), std::move(opened)};
    chart.valueLabel = "Red packets";
    chart.categoryLabel = "Day (UTC)";
    return Panel("packets-per-day", "Red packets per day", note, ColumnChartSvg(chart, 530, 260));
}

// Like the chart of packets, but in yuan: 1,250 fen is charted as 12.5. The revenue values are
// collected in any case and join the chart only if prices are set.
std::string PayoutChart(const DashboardData& data, const AdPrices& prices) {
    const char* note =
        "Paid out to balances and withdrawn, beside the advertising revenue estimated for the day";
    BarChart chart;
    chart.title = "Payout against revenue";
    chart.categories = DayCategories(data.range);
    ChartSeries paid{"Paid out", palette::kAmber, {}}, withdrawn{"Withdrawn", palette::kGreen, {}},
        revenue{"Revenue estimate", palette::kBlue, {}};
    bool any = false;
    for (std::size_t d = 0; d < data.cash.size(); ++d) {
        paid.values.push_back(static_cast<double>(data.cash[d].openedFen) / 100);
        withdrawn.values.push_back(static_cast<double>(data.cash[d].withdrawnFen) / 100);
        revenue.values.push_back(data.RevenueFen(prices, d) / 100);
        // Any of the three amounts is enough to draw the chart, so a day with revenue and no
        // payout still counts.
        any = any || paid.values.back() > 0 || withdrawn.values.back() > 0 || revenue.values.back() > 0;
    }
    if (!any) {
        return Panel("payout-revenue", "Payout against revenue", note,
                     Empty("Nothing was paid out in this range."));
    }
    chart.series = {std::move(paid), std::move(withdrawn)};
    // Without prices the series is left out altogether, so that the legend does not promise a
    // revenue nobody has estimated.
    if (PricesSet(prices)) {
        chart.series.push_back(std::move(revenue));
    }
    chart.valueLabel = "Yuan";
    chart.categoryLabel = "Day (UTC)";
    // One fen in yuan, the smallest unit amounts are kept in.
    chart.leastStep = 0.01;
    // Whole yuan on the axis's round ticks, fen where a value has them.
    chart.format = [](double yuan) {
        // Back to whole fen by rounding, not by cutting: 19.99 * 100 can land just under 1999 in a
        // double, and a cast would lose a fen. A value of 12 becomes 1,200 fen and reads "¥12",
        // while 12.5 becomes 1,250 and keeps its fen.
        const Fen fen = std::llround(yuan * 100);
        return fen % kFenPerYuan == 0 ? "¥" + Count(fen / kFenPerYuan) : Yuan(fen);
    };
    return Panel("payout-revenue", "Payout against revenue", note, ColumnChartSvg(chart, 530, 260));
}

std::string DaysTable(const DashboardData& data, const AdPrices& prices) {
    const bool priced = PricesSet(prices);
    std::string rows;
    // Runs from the last day to the first. The index is unsigned, so it is compared with zero
    // before it is decremented; testing i >= 0 would never end the loop.
    for (std::size_t i = data.cash.size(); i-- > 0;) {
        const CashDay& day = data.cash[i];
        // Devices are matched to cash days by index; a day beyond the end of data.devices counts
        // as having none active.
        const std::int64_t active = i < data.devices.size() ? data.devices[i].active : 0;
        // Quiet days are left out, so the table can skip dates. Revenue is not looked at: a day
        // with nothing but revenue has no row.
        if (day.granted == 0 && day.opened == 0 && day.withdrawals == 0 && active == 0) {
            continue;
        }
        const double cost = Ratio(static_cast<double>(day.openedFen), static_cast<double>(active));
        // The cells have to follow the order of the headings in the Table call below; a new column
        // needs a change in both places.
        rows += "<tr>" + Cell(FormatDay(day.day)) + Cell(Count(active), "num") +
                Cell(Count(day.granted), "num") + Cell(Count(day.opened), "num") +
                Cell(Yuan(day.openedFen), "num") + Cell(Yuan(day.withdrawnFen), "num") +
                Cell(std::isnan(cost) ? "—" : YuanOf(cost), "num") +
                Cell(priced ? YuanOf(data.RevenueFen(prices, i)) : "—", "num") + "</tr>";
    }
    const char* note = "Newest first; the cost is what was paid out for each device active that day";
    if (rows.empty()) {
        return Panel("cash-days", "Day by day", note, Empty("Nothing happened in this range."));
    }
    return Panel(
        "cash-days", "Day by day", note,
        Table("<th>Day</th><th class=\"num\">Active devices</th><th class=\"num\">Granted</th><th "
              "class=\"num\">Opened</th><th class=\"num\">Paid out</th><th class=\"num\">Withdrawn</th><th "
              "class=\"num\">Cost per active device</th><th class=\"num\">Revenue estimate</th>",
              rows));
}

// Prints the players in the order given and without cutting the list: the limit and the sorting
// named in the note have to be applied where data.players is filled.
std::string PlayersTable(const DashboardData& data) {
    const std::string note = "Most recently seen first (up to " + std::to_string(kDashboardListLimit) +
                             "); an installation by its first characters";
    if (data.players.empty()) {
        return Panel("players", "Players", note, Empty("No player has logged in yet."));
    }
    std::string rows;
    for (const PlayerRow& p : data.players) {
        // The ID goes through to_string and not Count, because grouped digits would make it
        // awkward to copy or search for. Package and version are escaped by Cell like any other
        // text.
        rows += "<tr>" + Cell(std::to_string(p.id), "num") + Cell(p.installationPrefix + "…", "mono") +
                Cell(p.gamePackage) + Cell(p.appVersion) + Cell(Yuan(p.balance), "num") +
                Cell(Count(p.packetsOpened), "num") + Cell(FormatUtcMinute(p.createdMs), "when") +
                Cell(FormatUtcMinute(p.lastSeenMs), "when") + "</tr>";
    }
    return Panel("players", "Players", note,
                 Table("<th class=\"num\">ID</th><th>Installation</th><th>Package</th><th>Version</th>"
                       "<th class=\"num\">Balance</th><th class=\"num\">Opened</th><th>First seen</th>"
                       "<th>Last seen</th>",
                       rows));
}

// Works like the players' table: order and length are those of data.withdrawals. Only the order,
// the player, the amount and the time are written, in keeping with the note's promise about the
// payee.
std::string WithdrawalsTable(const DashboardData& data) {
    const std::string note = "Newest first (up to " + std::to_string(kDashboardListLimit) +
                             "); the payee's details stay in the database";
    if (data.withdrawals.empty()) {
        return Panel("withdrawals", "Withdrawals", note, Empty("No withdrawal has been ordered yet."));
    }
    std::string rows;
    for (const WithdrawalRow& w : data.withdrawals) {
        rows += "<tr>" + Cell(w.uuid, "mono") + Cell(std::to_string(w.playerId), "num") +
                Cell(Yuan(w.amount), "num") + Cell(FormatUtcMinute(w.createdMs), "when") + "</tr>";
    }
    return Panel(
        "withdrawals", "Withdrawals", note,
        Table("<th>Order</th><th class=\"num\">Player</th><th class=\"num\">Amount</th><th>Ordered</th>",
              rows));
}

}  // namespace

// The charts share one "two" grid and stand side by side; the tables below take the full width.
// The result is finished markup, ready to be the body given to RenderFrame.
std::string RedPacketsBody(const DashboardData& data, const AdPrices& prices) {
    return CashCards(data, prices) + "<div class=\"two\">" + PacketsChart(data) + PayoutChart(data, prices) +
           "</div>" + DaysTable(data, prices) + PlayersTable(data) + WithdrawalsTable(data);
}

}  // namespace server
