#include "server/store/Records.h"

namespace server {

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

/// The rows of a list query whose one parameter is the list's length.
template <class Row, class Make>
std::vector<Row> ReadList(SqlSession& sql, std::string_view text, Make make) {
    std::vector<Row> list;
    sql.Query(text, {std::int64_t{kDashboardListLimit}},
              [&](const SqlRow& row) { list.push_back(make(row)); });
    return list;
}

}  // namespace

DashboardTotals Records::Totals() {
    DashboardTotals t;
    sql_.Query(
        "SELECT (SELECT COUNT(*) FROM players), (SELECT COUNT(*) FROM events),"
        " (SELECT COUNT(*) FROM red_packets), (SELECT COALESCE(SUM(amount_fen), 0) FROM red_packets),"
        " (SELECT COUNT(*) FROM red_packets WHERE opened_ms IS NOT NULL),"
        " (SELECT COALESCE(SUM(amount_fen), 0) FROM red_packets WHERE opened_ms IS NOT NULL),"
        " (SELECT COUNT(*) FROM withdrawals), (SELECT COALESCE(SUM(amount_fen), 0) FROM withdrawals),"
        " (SELECT COALESCE(SUM(balance_fen), 0) FROM players), (SELECT COUNT(*) FROM error_reports)",
        {}, [&](const SqlRow& row) {
            t = DashboardTotals{row.Int(0), row.Int(1), row.Int(2), row.Int(3), row.Int(4),
                                row.Int(5), row.Int(6), row.Int(7), row.Int(8), row.Int(9)};
        });
    return t;
}

std::vector<HourRow> Records::LastDay(std::int64_t nowMs) {
    const std::int64_t firstHourMs = (nowMs / kHourMs - (kDashboardHours - 1)) * kHourMs;
    std::vector<HourRow> hours(kDashboardHours);
    for (std::size_t i = 0; i < hours.size(); ++i) {
        hours[i].startMs = firstHourMs + static_cast<std::int64_t>(i) * kHourMs;
    }
    // Adds the count of each hour ($1 is the hour's length, $2 the first hour shown).
    const auto countPerHour = [&](std::string_view text, std::int64_t HourRow::*member) {
        sql_.Query(text, {kHourMs, firstHourMs}, [&](const SqlRow& row) {
            const std::int64_t index = (row.Int(0) - firstHourMs) / kHourMs;
            if (index >= 0 && index < kDashboardHours) {
                hours[static_cast<std::size_t>(index)].*member += row.Int(1);
            }
        });
    };
    countPerHour(
        "SELECT received_ms / $1 * $1 AS hour, COUNT(*) FROM events WHERE received_ms >= $2 GROUP BY hour",
        &HourRow::events);
    countPerHour(
        "SELECT granted_ms / $1 * $1 AS hour, COUNT(*) FROM red_packets WHERE granted_ms >= $2 GROUP BY hour",
        &HourRow::granted);
    countPerHour(
        "SELECT opened_ms / $1 * $1 AS hour, COUNT(*) FROM red_packets WHERE opened_ms >= $2 GROUP BY hour",
        &HourRow::opened);
    return hours;
}

std::vector<NamedCount> Records::EventsByName() {
    return ReadList<NamedCount>(
        sql_, "SELECT name, COUNT(*) AS n FROM events GROUP BY name ORDER BY n DESC, name LIMIT $1",
        [](const SqlRow& r) {
            return NamedCount{r.Text(0), r.Int(1)};
        });
}

std::vector<PlayerRow> Records::LatestPlayers() {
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
    return ReadList<WithdrawalRow>(
        sql_, "SELECT uuid, player_id, amount_fen, created_ms FROM withdrawals ORDER BY id DESC LIMIT $1",
        [](const SqlRow& r) {
            return WithdrawalRow{r.Text(0), r.Int(1), r.Int(2), r.Int(3)};
        });
}

std::vector<ErrorGroup> Records::ErrorGroups() {
    std::vector<ErrorGroup> groups = ReadList<ErrorGroup>(
        sql_,
        "SELECT condition, COUNT(*) AS n, MIN(received_ms), MAX(received_ms),"
        " (SELECT stack_trace FROM error_reports e WHERE e.condition = g.condition ORDER BY id DESC LIMIT 1)"
        " FROM error_reports g GROUP BY condition ORDER BY n DESC, MAX(received_ms) DESC, condition LIMIT $1",
        [](const SqlRow& r) { return ErrorGroup{r.Text(0), r.Int(1), r.Int(2), r.Int(3), {}, r.Text(4)}; });
    for (ErrorGroup& group : groups) {
        sql_.Query("SELECT DISTINCT app_version FROM error_reports WHERE condition = $1 ORDER BY app_version",
                   {group.condition}, [&](const SqlRow& row) {
                       group.appVersions += (group.appVersions.empty() ? "" : ", ") + row.Text(0);
                   });
    }
    return groups;
}

}  // namespace server
