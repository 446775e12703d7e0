/*
 * Loads the numbers behind the page in one store read and reduces the per-day event rows to advert
 * counts, placements and other events. Per-day lists are filled with zeros before counting starts,
 * because CountAdvert writes into them by day index. Rows no advert format claims are gathered by
 * name and detail instead. Totals and revenue are worked out later, on request, from the finished
 * lists.
 */
#include "server/dashboard/DashboardData.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace server {

namespace {

/// Adds one (day, name, detail) row to the advert numbers it counts; false when none does.
bool CountAdvert(DashboardData& data, const EventDay& row) {
    // The caller must have checked that the day lies in the range and sized the lists: with a
    // range starting at day 100, day 103 lands in slot 3.
    const auto index = static_cast<std::size_t>(row.day - data.range.first);
    for (AdFormatNumbers& numbers : data.adverts) {
        const AdFormatEvents& e = EventsOf(numbers.format);
        // A format without an impression name takes no rows, so an empty name can't match one by
        // accident.
        if (e.impression.empty()) {
            continue;
        }
        if (row.name == e.impression) {
            numbers.impressions[index] += row.events;
        } else if (row.name == e.check) {
            // Checks take in all answers and checksYes only those whose detail is exactly "True",
            // so checksYes stays a part of checks.
            numbers.checks[index] += row.events;
            if (row.detail == "True") {
                numbers.checksYes[index] += row.events;
            }
        } else if (row.name == e.busyTimeout) {
            numbers.busyTimeouts[index] += row.events;
        } else if (row.name == e.loadError) {
            // Load errors add the row's tally, where the other counts add its events.
            numbers.loadErrors[index] += row.tally;
        } else {
            continue;
        }
        return true;
    }
    return false;
}

// The map yields its keys in order and the sort is stable, so equal counts stay ordered by name,
// then detail.
std::vector<NamedCount> MostFirst(const std::map<std::pair<std::string, std::string>, std::int64_t>& counts) {
    std::vector<NamedCount> list;
    for (const auto& [key, count] : counts) {
        list.push_back({key.first, key.second, count});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const NamedCount& a, const NamedCount& b) { return a.count > b.count; });
    return list;
}

}  // namespace

// The pointer to member picks the list to sum, as in Total(&AdFormatNumbers::checks).
std::int64_t AdFormatNumbers::Total(const std::vector<std::int64_t> AdFormatNumbers::*counts) const {
    std::int64_t total = 0;
    for (const std::int64_t n : this->*counts) {
        total += n;
    }
    return total;
}

std::int64_t DashboardData::ActiveDeviceDays() const {
    std::int64_t total = 0;
    for (const DeviceDay& day : devices) {
        total += day.active;
    }
    return total;
}

// Prices are per thousand impressions: 2000 impressions at 1500 fen give 3000 fen. A day past the
// end of the lists adds nothing.
double DashboardData::RevenueFen(const AdPrices& prices, std::size_t day) const {
    double fen = 0;
    for (const AdFormatNumbers& numbers : adverts) {
        if (day < numbers.impressions.size()) {
            fen += static_cast<double>(numbers.impressions[day]) *
                   static_cast<double>(prices[static_cast<std::size_t>(numbers.format)]) / 1000.0;
        }
    }
    return fen;
}

DashboardData LoadDashboardData(Store& store, const DayRange& range, std::int64_t nowMs) {
    DashboardData data = store.Read([&](Records& records) {
        DashboardData read;
        read.nowMs = nowMs;
        read.range = range;
        read.totals = records.Totals();
        read.devices = records.DeviceDays(range);
        read.cash = records.CashDays(range);
        read.funnel = records.Funnel(range);
        read.errors = records.Errors(range);
        read.players = records.LatestPlayers();
        read.withdrawals = records.LatestWithdrawals();
        const std::vector<EventDay> events = records.EventDays(range);
        // A range that ends before it starts is held at 0 days; a negative count cast to size_t
        // would ask for an enormous list.
        const auto days = static_cast<std::size_t>(std::max<std::int64_t>(range.days(), 0));
        for (std::size_t f = 0; f < kAdFormats; ++f) {
            AdFormatNumbers& numbers = read.adverts[f];
            numbers.format = kAllAdFormats[f];
            numbers.reported = !EventsOf(numbers.format).impression.empty();
            for (auto* counts : {&numbers.impressions, &numbers.checks, &numbers.checksYes,
                                 &numbers.busyTimeouts, &numbers.loadErrors}) {
                counts->assign(days, 0);
            }
        }
        std::map<std::pair<std::string, std::string>, std::int64_t> placements;
        std::map<std::pair<std::string, std::string>, std::int64_t> others;
        for (const EventDay& row : events) {
            // Must come before CountAdvert, which doesn't check its index.
            if (row.day < range.first || row.day > range.last) {
                continue;
            }
            if (!CountAdvert(read, row)) {
                others[{row.name, row.detail}] += row.events;
                continue;
            }
            // Only impression rows go on to the placements; checks, time-outs and load errors are
            // already counted and stop here.
            for (const AdFormat format : kAllAdFormats) {
                const AdFormatEvents& e = EventsOf(format);
                if (!e.impression.empty() && row.name == e.impression) {
                    placements[{e.name, row.detail}] += row.events;
                }
            }
        }
        read.placements = MostFirst(placements);
        read.otherEvents = MostFirst(others);
        return read;
    });
    return data;
}

}  // namespace server
