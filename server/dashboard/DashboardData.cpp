/*
 * Gathers the figures for the dashboard within a single Store::Read call, so that totals, hours
 * and lists agree with each other. The totals come from one query and the hourly counts from three
 * that fill the same 24 rows; the lists share ReadList, which binds the length limit and turns
 * rows into structs. Columns are read by position, so a change to a SELECT must be matched in the
 * code that reads it.
 */
#include "server/dashboard/DashboardData.h"

namespace server {

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr int kHours = 24;

DashboardTotals ReadTotals(Database& db) {
    DashboardTotals t;
    // Built from scalar subqueries, so there is exactly one row even in an empty database.
    // COALESCE is needed because SUM over no rows is NULL. The granted figures include packets
    // already opened.
    auto row = db.Prepare(
        "SELECT (SELECT COUNT(*) FROM players), (SELECT COUNT(*) FROM events),"
        " (SELECT COUNT(*) FROM red_packets), (SELECT COALESCE(SUM(amount_fen), 0) FROM red_packets),"
        " (SELECT COUNT(*) FROM red_packets WHERE opened_ms IS NOT NULL),"
        " (SELECT COALESCE(SUM(amount_fen), 0) FROM red_packets WHERE opened_ms IS NOT NULL),"
        " (SELECT COUNT(*) FROM withdrawals), (SELECT COALESCE(SUM(amount_fen), 0) FROM withdrawals),"
        " (SELECT COALESCE(SUM(balance_fen), 0) FROM players), (SELECT COUNT(*) FROM error_reports)");
    row.Step();
    t.players = row.Int(0);
    t.events = row.Int(1);
    t.packetsGranted = row.Int(2);
    t.grantedFen = row.Int(3);
    t.packetsOpened = row.Int(4);
    t.openedFen = row.Int(5);
    t.withdrawals = row.Int(6);
    t.withdrawnFen = row.Int(7);
    t.balancesFen = row.Int(8);
    t.errorReports = row.Int(9);
    return t;
}

/// Adds the count of each hour of `sql` (rows of hour start, count) to the member of the row.
void CountPerHour(Database& db, const char* sql, std::int64_t firstHourMs, std::vector<HourRow>& hours,
                  std::int64_t HourRow::*member) {
    // kHourMs and firstHourMs are bound as ?1 and ?2, so each query passed in must use the two in
    // those roles.
    auto rows = db.Prepare(sql, kHourMs, firstHourMs);
    while (rows.Step()) {
        // With a first hour of 7,200,000, a row for hour 14,400,000 lands at index 2. Hours
        // without rows keep their 0.
        const std::int64_t index = (rows.Int(0) - firstHourMs) / kHourMs;
        // The queries have no upper bound, so a row stamped after the current hour gives an index
        // of 24 or more and is left out.
        if (index >= 0 && index < static_cast<std::int64_t>(hours.size())) {
            hours[static_cast<std::size_t>(index)].*member += rows.Int(1);
        }
    }
}

std::vector<HourRow> ReadHours(Database& db, std::int64_t nowMs) {
    // Whole division cuts nowMs down to its hour, then 23 hours are taken off so that the current
    // hour is the last of the 24. For 91,000,000 ms the current hour is number 25, the first shown
    // is number 2, and the window starts at 7,200,000.
    const std::int64_t firstHourMs = (nowMs / kHourMs - (kHours - 1)) * kHourMs;
    std::vector<HourRow> hours(kHours);
    for (int i = 0; i < kHours; ++i) {
        hours[static_cast<std::size_t>(i)].startMs = firstHourMs + i * kHourMs;
    }
    // ?1 is the hour's length, ?2 the first hour shown.
    CountPerHour(
        db,
        "SELECT received_ms / ?1 * ?1 AS hour, COUNT(*) FROM events WHERE received_ms >= ?2 GROUP BY hour",
        firstHourMs, hours, &HourRow::events);
    CountPerHour(db,
                 "SELECT granted_ms / ?1 * ?1 AS hour, COUNT(*) FROM red_packets WHERE granted_ms >= ?2"
                 " GROUP BY hour",
                 firstHourMs, hours, &HourRow::granted);
    // Packets count in the hour they were opened, not granted. A waiting packet has a NULL
    // opened_ms, which fails the comparison and drops out.
    CountPerHour(db,
                 "SELECT opened_ms / ?1 * ?1 AS hour, COUNT(*) FROM red_packets WHERE opened_ms >= ?2"
                 " GROUP BY hour",
                 firstHourMs, hours, &HourRow::opened);
    return hours;
}

/// The rows of a list query whose one parameter is the list's length.
template <class Row, class Make>
std::vector<Row> ReadList(Database& db, const char* sql, Make make) {
    std::vector<Row> list;
    auto rows = db.Prepare(sql, kDashboardListLimit);
    while (rows.Step()) {
        // make reads the columns of the row the statement stands on at this moment, so it has to
        // run before the next Step.
        list.push_back(make(rows));
    }
    return list;
}

// Counts all events ever stored, not just the last day. The name settles equal counts, so the
// order does not change between refreshes.
std::vector<NamedCount> ReadEventsByName(Database& db) {
    return ReadList<NamedCount>(
        db, "SELECT name, COUNT(*) AS n FROM events GROUP BY name ORDER BY n DESC, name LIMIT ?",
        [](const Statement& r) {
            return NamedCount{r.Text(0), r.Int(1)};
        });
}

// The opened packets are counted in a subquery, not a join, so a player without any still appears,
// with 0.
std::vector<PlayerRow> ReadPlayers(Database& db) {
    return ReadList<PlayerRow>(
        db,
        "SELECT p.id, p.udid, p.game_package, p.app_version, p.balance_fen,"
        " (SELECT COUNT(*) FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NOT NULL),"
        " p.created_ms, p.last_seen_ms FROM players p ORDER BY p.last_seen_ms DESC, p.id DESC LIMIT ?",
        [](const Statement& r) {
            return PlayerRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3),
                             r.Int(4), r.Int(5),  r.Int(6),  r.Int(7)};
        });
}

std::vector<WithdrawalRow> ReadWithdrawals(Database& db) {
    return ReadList<WithdrawalRow>(
        db, "SELECT uuid, player_id, amount_fen, created_ms FROM withdrawals ORDER BY id DESC LIMIT ?",
        [](const Statement& r) {
            return WithdrawalRow{r.Text(0), r.Int(1), r.Int(2), r.Int(3)};
        });
}

// Each group carries the first and last time, its distinct versions and the trace with the highest
// id. The versions need the nested query because GROUP_CONCAT takes no separator together with
// DISTINCT. Among equal counts, the condition seen most recently comes first.
std::vector<ErrorGroup> ReadErrors(Database& db) {
    return ReadList<ErrorGroup>(
        db,
        "SELECT condition, COUNT(*) AS n, MIN(received_ms), MAX(received_ms),"
        " (SELECT GROUP_CONCAT(v, ', ') FROM (SELECT DISTINCT app_version AS v FROM error_reports e"
        "   WHERE e.condition = g.condition ORDER BY v)),"
        " (SELECT stack_trace FROM error_reports e WHERE e.condition = g.condition ORDER BY id DESC LIMIT 1)"
        " FROM error_reports g GROUP BY condition ORDER BY n DESC, MAX(received_ms) DESC LIMIT ?",
        [](const Statement& r) {
            return ErrorGroup{r.Text(0), r.Int(1), r.Int(2), r.Int(3), r.Text(4), r.Text(5)};
        });
}

}  // namespace

DashboardData LoadDashboardData(Store& store, std::int64_t nowMs) {
    return store.Read([nowMs](Database& db) {
        DashboardData data;
        // The same moment sets the hourly window and the page's "Updated" stamp, so the two cannot
        // disagree.
        data.nowMs = nowMs;
        data.totals = ReadTotals(db);
        data.hours = ReadHours(db, nowMs);
        data.eventsByName = ReadEventsByName(db);
        data.players = ReadPlayers(db);
        data.withdrawals = ReadWithdrawals(db);
        data.errors = ReadErrors(db);
        return data;
    });
}

}  // namespace server
