/*
 * Answers the dashboard's queries, largely from tables that already hold sums per day. Queries by
 * day come in two forms: DeviceDays, CashDays and the error counts fill a row for each day of the
 * range, so quiet days show as zero, while EventDays returns just the groups that exist. The lists
 * of players, withdrawals and top errors are cut at kDashboardListLimit. Rows are read by column
 * position, so each SELECT must keep the order of the struct it fills.
 */
#include "server/store/Records.h"

#include "server/store/Rollup.h"

namespace server {

namespace {

/// The rows of a list query whose one parameter is the list's length.
template <class Row, class Make>
std::vector<Row> ReadList(SqlSession& sql, std::string_view text, Make make) {
    std::vector<Row> list;
    // The limit is bound as $1, so a query passed here must use that parameter and set its own
    // order.
    sql.Query(text, {std::int64_t{kDashboardListLimit}},
              [&](const SqlRow& row) { list.push_back(make(row)); });
    return list;
}

/// One row per day of the range, each with its day set.
template <class Day>
std::vector<Day> EmptyDays(const DayRange& range) {
    // A reversed range is clamped to no days; a negative count cast to size_t would ask for a huge
    // vector. DayIn relies on the size being last - first + 1.
    std::vector<Day> days(static_cast<std::size_t>(std::max<std::int64_t>(range.days(), 0)));
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i].day = range.first + static_cast<std::int64_t>(i);
    }
    return days;
}

/// The row of a day of the range that the query answered in its first column.
template <class Day>
Day* DayIn(std::vector<Day>& days, const DayRange& range, std::int64_t day) {
    // With a range starting at day 100, day 102 is element 2. A day outside the range gives a null
    // pointer, which callers must test before they write.
    return day >= range.first && day <= range.last ? &days[static_cast<std::size_t>(day - range.first)]
                                                   : nullptr;
}

}  // namespace

DashboardTotals Records::Totals() {
    DashboardTotals t;
    // Aggregates without GROUP BY give one row even when day_cash is empty, and COALESCE turns the
    // NULL sums of empty tables into 0. The players' balance is a subquery of its own, since a
    // join would count it once per row of day_cash.
    sql_.Query(
        "SELECT (SELECT COUNT(*) FROM players), (SELECT COUNT(*) FROM devices),"
        " (SELECT COALESCE(SUM(events), 0) FROM day_events), (SELECT COALESCE(SUM(reports), 0) FROM "
        "error_groups),"
        " COALESCE(SUM(granted), 0), COALESCE(SUM(granted_fen), 0), COALESCE(SUM(opened), 0),"
        " COALESCE(SUM(opened_fen), 0), COALESCE(SUM(withdrawals), 0), COALESCE(SUM(withdrawn_fen), 0),"
        " (SELECT COALESCE(SUM(balance_fen), 0) FROM players) FROM day_cash",
        {}, [&](const SqlRow& row) {
            t = DashboardTotals{row.Int(0), row.Int(1), row.Int(2), row.Int(3), row.Int(4), row.Int(5),
                                row.Int(6), row.Int(7), row.Int(8), row.Int(9), row.Int(10)};
        });
    return t;
}

std::vector<DeviceDay> Records::DeviceDays(const DayRange& range) {
    // Starts with zeros for the whole range, because GROUP BY returns no row for a day without
    // data.
    std::vector<DeviceDay> days = EmptyDays<DeviceDay>(range);
    sql_.Query(
        "SELECT day, SUM(active), SUM(new_devices), SUM(sessions), SUM(session_ms), SUM(retained_1),"
        " SUM(retained_7), SUM(retained_30) FROM day_devices WHERE day BETWEEN $1 AND $2 GROUP BY day",
        {range.first, range.last}, [&](const SqlRow& row) {
            // Replaces the whole element, its day included, so the first column must stay the day.
            if (DeviceDay* day = DayIn(days, range, row.Int(0))) {
                *day = DeviceDay{row.Int(0), row.Int(1), row.Int(2), row.Int(3),
                                 row.Int(4), row.Int(5), row.Int(6), row.Int(7)};
            }
        });
    return days;
}

std::vector<CashDay> Records::CashDays(const DayRange& range) {
    // Filled as in DeviceDays: a day without cash rows keeps its zeros and its place in the range.
    std::vector<CashDay> days = EmptyDays<CashDay>(range);
    sql_.Query(
        "SELECT day, SUM(granted), SUM(granted_fen), SUM(opened), SUM(opened_fen), SUM(withdrawals),"
        " SUM(withdrawn_fen) FROM day_cash WHERE day BETWEEN $1 AND $2 GROUP BY day",
        {range.first, range.last}, [&](const SqlRow& row) {
            if (CashDay* day = DayIn(days, range, row.Int(0))) {
                *day = CashDay{row.Int(0), row.Int(1), row.Int(2), row.Int(3),
                               row.Int(4), row.Int(5), row.Int(6)};
            }
        });
    return days;
}

std::vector<EventDay> Records::EventDays(const DayRange& range) {
    std::vector<EventDay> rows;
    // Rows of the same day, name and detail are added up into one, and the fixed order keeps a
    // day's events together for the reader. Gaps are not filled.
    sql_.Query(
        "SELECT day, name, detail, SUM(events), SUM(tally) FROM day_events WHERE day BETWEEN $1 AND $2"
        " GROUP BY day, name, detail ORDER BY day, name, detail",
        {range.first, range.last}, [&](const SqlRow& row) {
            rows.push_back(EventDay{row.Int(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4)});
        });
    return rows;
}

std::vector<std::int64_t> Records::Funnel(const DayRange& range) {
    std::vector<std::int64_t> steps(kFunnelSteps, 0);
    // Steps count from 1 and the vector from 0, so step 1 lands in element 0. The bound on step in
    // the query is what keeps the index inside the vector; steps without rows stay 0.
    sql_.Query(
        "SELECT step, SUM(devices) FROM day_funnel WHERE day BETWEEN $1 AND $2 AND step BETWEEN 1 AND $3"
        " GROUP BY step",
        {range.first, range.last, std::int64_t{kFunnelSteps}},
        [&](const SqlRow& row) { steps[static_cast<std::size_t>(row.Int(0) - 1)] = row.Int(1); });
    return steps;
}

ErrorSummary Records::Errors(const DayRange& range) {
    ErrorSummary summary;
    summary.perDay.assign(static_cast<std::size_t>(std::max<std::int64_t>(range.days(), 0)), 0);
    sql_.Query("SELECT day, COUNT(*), SUM(reports) FROM error_days WHERE day BETWEEN $1 AND $2 GROUP BY day",
               {range.first, range.last}, [&](const SqlRow& row) {
                   const std::int64_t day = row.Int(0);
                   // Guards the index just as DayIn does, here for a plain vector of counts.
                   if (day >= range.first && day <= range.last) {
                       summary.perDay[static_cast<std::size_t>(day - range.first)] = row.Int(2);
                   }
                   summary.reports += row.Int(2);
               });
    // Needs a query of its own: a condition seen on three days is one condition, but adding up the
    // daily counts would make it three.
    sql_.Query("SELECT COUNT(DISTINCT key) FROM error_days WHERE day BETWEEN $1 AND $2",
               {range.first, range.last}, [&](const SqlRow& row) { summary.conditions = row.Int(0); });
    // Runs parallel to summary.top: both grow in the same callback, so keys[i] belongs to top[i].
    std::vector<std::int64_t> keys;
    // The inner query picks the most reported keys of the range before the join, with the key as
    // tie-break so that the cut is the same each time. The count n covers the range alone, while
    // the first and last times and the trace come from the group's own row. The outer ORDER BY is
    // needed because a join keeps no order.
    sql_.Query(
        "SELECT g.key, g.condition, r.n, g.first_ms, g.last_ms, g.stack_trace FROM (SELECT key, SUM(reports) "
        "AS n"
        " FROM error_days WHERE day BETWEEN $1 AND $2 GROUP BY key ORDER BY n DESC, key LIMIT $3) r"
        " JOIN error_groups g ON g.key = r.key ORDER BY r.n DESC, g.last_ms DESC, g.condition",
        {range.first, range.last, std::int64_t{kDashboardListLimit}}, [&](const SqlRow& row) {
            keys.push_back(row.Int(0));
            summary.top.push_back(
                ErrorGroup{row.Text(1), row.Int(2), row.Int(3), row.Int(4), {}, row.Text(5)});
        });
    // Runs once the list is complete, so the reference into summary.top stays valid. It costs one
    // query per listed group, and the versions are not limited to the range.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ErrorGroup& group = summary.top[i];
        sql_.Query("SELECT version FROM error_versions WHERE key = $1 ORDER BY version", {keys[i]},
                   [&](const SqlRow& row) {
                       // Versions "1.0" and "1.1" become "1.0, 1.1"; the first gets no separator.
                       group.appVersions += (group.appVersions.empty() ? "" : ", ") + row.Text(0);
                   });
    }
    return summary;
}

std::vector<PlayerRow> Records::LatestPlayers() {
    // Shows just the start of a device id: 8 characters of one with 16 or more, 5 of one with 10,
    // and none of a single character. Only packets that were opened are counted, and players last
    // seen at the same moment are ordered by id, newest first.
    return ReadList<PlayerRow>(
        sql_,
        "SELECT p.id, CASE WHEN length(p.udid) >= 16 THEN substr(p.udid, 1, 8)"
        " ELSE substr(p.udid, 1, length(p.udid) / 2) END, p.game_package, p.app_version, p.balance_fen,"
        " (SELECT COUNT(*) FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NOT NULL),"
        " p.created_ms, p.last_seen_ms FROM players p ORDER BY p.last_seen_ms DESC, p.id DESC LIMIT $1",
        [](const SqlRow& r) {
            return PlayerRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3),
                             r.Int(4), r.Int(5),  r.Int(6),  r.Int(7)};
        });
}

std::vector<WithdrawalRow> Records::LatestWithdrawals() {
    // The id breaks ties between withdrawals of the same millisecond, so the list keeps a stable
    // order from one load to the next.
    return ReadList<WithdrawalRow>(sql_,
                                   "SELECT uuid, player_id, amount_fen, created_ms FROM withdrawals ORDER BY "
                                   "created_ms DESC, id DESC LIMIT $1",
                                   [](const SqlRow& r) {
                                       return WithdrawalRow{r.Text(0), r.Int(1), r.Int(2), r.Int(3)};
                                   });
}

}  // namespace server
