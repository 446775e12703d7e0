#include "server/store/Records.h"

// Sections: events and their roll-ups, error reports and theirs, rolling up a database of
// schema 1.

#include <nlohmann/json.hpp>

#include "server/store/Rollup.h"

namespace server {

namespace {

/// The events read back at once when a database of schema 1 is rolled up.
constexpr std::int64_t kBatch = 2000;

/// A shard for an event that names no device: any, so that such events do not queue on one row.
std::int64_t AnyShard() {
    thread_local std::uint64_t next = 0x9E3779B97F4A7C15ull;
    next = next * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::int64_t>((next >> 33) % static_cast<std::uint64_t>(kShards));
}

}  // namespace

// ---- Events ----

void Records::AddEvent(const EventFacts& facts, std::int64_t receivedMs, std::string_view document) {
    RollUpEvent(facts, receivedMs);
    sql_.Queue("INSERT INTO events (name, received_ms, document) VALUES ($1, $2, $3)",
               {facts.name, receivedMs, document}, {});
}

void Records::RollUpEvent(const EventFacts& facts, std::int64_t receivedMs) {
    const std::int64_t day = DayOf(receivedMs);
    const std::string_view device = facts.device;
    const std::int64_t shard = device.empty() ? AnyShard() : ShardOf(device);
    if (!device.empty()) {
        // The device's clock measures its sessions; without one the server's stands in.
        const std::int64_t deviceMs = facts.deviceMs.value_or(receivedMs);
        const auto mark = static_cast<std::int64_t>(facts.session);
        // First the device's row, which this statement locks and moves on to this event in one
        // write, keeping what it was before ($4: its clock now, $5: the session mark, 1 a start and
        // 2 an end); the statements after it read that.
        sql_.Queue(
            "INSERT INTO devices (idfa, first_day, last_day, first_ms, last_ms, device_ms, in_session,"
            " events, was_last_day, was_in_session, was_device_ms)"
            " VALUES ($1, $2, $2, $3, $3, $4, CASE WHEN $5 = 1 THEN 1 ELSE 0 END, 1, -1, 0, $4)"
            " ON CONFLICT (idfa) DO UPDATE SET was_last_day = devices.last_day,"
            " was_in_session = devices.in_session, was_device_ms = devices.device_ms,"
            " last_day = CASE WHEN devices.last_day < $2 THEN $2 ELSE devices.last_day END, last_ms = $3,"
            " device_ms = $4, events = devices.events + 1,"
            " in_session = CASE WHEN $5 = 1 THEN 1 WHEN $5 = 2 THEN 0 ELSE devices.in_session END",
            {device, day, receivedMs, deviceMs, mark}, {});
        // Today: active and new devices, a session begun (a start outside a session, or any event
        // after the session's time-out), the time since its last event within a session.
        sql_.Queue(
            "INSERT INTO day_devices (day, shard, active, new_devices, sessions, session_ms)"
            " SELECT $1, $2, CASE WHEN d.was_last_day < $1 THEN 1 ELSE 0 END,"
            " CASE WHEN d.was_last_day < 0 THEN 1 ELSE 0 END,"
            " CASE WHEN (d.was_in_session = 0 AND $3 = 1)"
            "  OR (d.was_in_session = 1 AND $3 <> 2 AND $4 - d.was_device_ms > $5) THEN 1 ELSE 0 END,"
            " CASE WHEN d.was_in_session = 1 AND $4 >= d.was_device_ms AND $4 - d.was_device_ms <= $5"
            "  THEN $4 - d.was_device_ms ELSE 0 END"
            " FROM devices d WHERE d.idfa = $6 AND (d.was_last_day < $1 OR d.was_in_session = 1 OR $3 = 1)"
            " ON CONFLICT (day, shard) DO UPDATE SET active = day_devices.active + excluded.active,"
            " new_devices = day_devices.new_devices + excluded.new_devices,"
            " sessions = day_devices.sessions + excluded.sessions,"
            " session_ms = day_devices.session_ms + excluded.session_ms",
            {day, shard, mark, deviceMs, kSessionTimeoutMs, device}, {});
        // The cohort of its first day: back on day 1, 7 or 30 after it.
        sql_.Queue(
            "INSERT INTO day_devices (day, shard, retained_1, retained_7, retained_30)"
            " SELECT d.first_day, $1, CASE WHEN $2 - d.first_day = 1 THEN 1 ELSE 0 END,"
            " CASE WHEN $2 - d.first_day = 7 THEN 1 ELSE 0 END,"
            " CASE WHEN $2 - d.first_day = 30 THEN 1 ELSE 0 END"
            " FROM devices d WHERE d.idfa = $3 AND d.was_last_day < $2 AND $2 - d.first_day IN (1, 7, 30)"
            " ON CONFLICT (day, shard) DO UPDATE SET"
            " retained_1 = day_devices.retained_1 + excluded.retained_1,"
            " retained_7 = day_devices.retained_7 + excluded.retained_7,"
            " retained_30 = day_devices.retained_30 + excluded.retained_30",
            {shard, day, device}, {});
        if (facts.step != FunnelStep::None) {
            const auto step = static_cast<std::int64_t>(facts.step);
            sql_.Queue(
                "INSERT INTO day_funnel (day, step, shard, devices) SELECT d.first_day, $1, $2, 1"
                " FROM devices d WHERE d.idfa = $3 AND d.funnel_step = $1 - 1"
                " ON CONFLICT (day, step, shard) DO UPDATE SET devices = day_funnel.devices + 1",
                {step, shard, device}, {});
            sql_.Queue("UPDATE devices SET funnel_step = $1 WHERE idfa = $2 AND funnel_step = $1 - 1",
                       {step, device}, {});
        }
    }
    sql_.Queue(
        "INSERT INTO day_events (day, name, detail, shard, events, tally) VALUES ($1, $2, $3, $4, 1, $5)"
        " ON CONFLICT (day, name, detail, shard) DO UPDATE SET events = day_events.events + 1,"
        " tally = day_events.tally + excluded.tally",
        {day, facts.name, facts.detail, shard, facts.tally}, {});
}

// ---- Error reports ----

void Records::AddErrorReport(const ErrorReportRecord& report) {
    sql_.Queue(
        "INSERT INTO error_reports (condition, stack_trace, app_identifier, app_version, received_ms, report)"
        " VALUES ($1, $2, $3, $4, $5, $6)",
        {report.condition, report.stackTrace, report.appIdentifier, report.appVersion, report.receivedMs,
         report.report},
        {});
    RollUpErrorReport(report);
}

void Records::RollUpErrorReport(const ErrorReportRecord& report) {
    // Grouped by the condition's hash: a condition may be far too long to index.
    const std::int64_t key = StableHash(report.condition);
    sql_.Queue(
        "INSERT INTO error_groups (key, condition, reports, first_ms, last_ms, stack_trace)"
        " VALUES ($1, $2, 1, $3, $3, $4) ON CONFLICT (key) DO UPDATE SET reports = error_groups.reports + 1,"
        " last_ms = CASE WHEN excluded.last_ms > error_groups.last_ms THEN excluded.last_ms"
        " ELSE error_groups.last_ms END, stack_trace = excluded.stack_trace",
        {key, report.condition, report.receivedMs, report.stackTrace}, {});
    sql_.Queue(
        "INSERT INTO error_days (day, key, reports) VALUES ($1, $2, 1)"
        " ON CONFLICT (day, key) DO UPDATE SET reports = error_days.reports + 1",
        {DayOf(report.receivedMs), key}, {});
    sql_.Queue(
        "INSERT INTO error_versions (key, version) VALUES ($1, $2) ON CONFLICT (key, version) DO NOTHING",
        {key, report.appVersion}, {});
}

// ---- Rolling up a database of schema 1 ----

void Records::RollUpStoredData() {
    // Events in the order they came, through the same roll-up as a new one, read in batches.
    for (std::int64_t after = 0;;) {
        std::vector<std::pair<std::int64_t, std::string>> batch;
        std::int64_t last = after;
        sql_.Query("SELECT id, received_ms, document FROM events WHERE id > $1 ORDER BY id LIMIT $2",
                   {after, kBatch}, [&](const SqlRow& row) {
                       last = row.Int(0);
                       batch.emplace_back(row.Int(1), row.Text(2));
                   });
        if (batch.empty()) {
            break;
        }
        after = last;
        for (const auto& [receivedMs, text] : batch) {
            const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
            RollUpEvent(ReadEventFacts(document.is_discarded() ? nlohmann::json::object() : document),
                        receivedMs);
        }
    }
    // Red packets and withdrawals by the day they were granted, opened and ordered.
    sql_.Query(
        "INSERT INTO day_cash (day, shard, granted, granted_fen)"
        " SELECT granted_ms / $1, 0, COUNT(*), SUM(amount_fen) FROM red_packets WHERE granted_ms >= 0"
        " GROUP BY 1"
        " ON CONFLICT (day, shard) DO UPDATE SET granted = excluded.granted, granted_fen = "
        "excluded.granted_fen",
        {kDayMs}, {});
    sql_.Query(
        "INSERT INTO day_cash (day, shard, opened, opened_fen)"
        " SELECT opened_ms / $1, 0, COUNT(*), SUM(amount_fen) FROM red_packets WHERE opened_ms >= 0"
        " GROUP BY 1"
        " ON CONFLICT (day, shard) DO UPDATE SET opened = excluded.opened, opened_fen = excluded.opened_fen",
        {kDayMs}, {});
    sql_.Query(
        "INSERT INTO day_cash (day, shard, withdrawals, withdrawn_fen)"
        " SELECT created_ms / $1, 0, COUNT(*), SUM(amount_fen) FROM withdrawals WHERE created_ms >= 0"
        " GROUP BY 1 ON CONFLICT (day, shard) DO UPDATE SET withdrawals = excluded.withdrawals,"
        " withdrawn_fen = excluded.withdrawn_fen",
        {kDayMs}, {});
    // A device whose player has opened a red packet took the first run's last step.
    sql_.Query(
        "INSERT INTO day_funnel (day, step, shard, devices) SELECT d.first_day, $1, 0, COUNT(*) FROM devices "
        "d"
        " WHERE d.funnel_step = $1 - 1 AND EXISTS (SELECT 1 FROM players p JOIN red_packets r"
        " ON r.player_id = p.id WHERE p.device_idfa = d.idfa AND r.opened_ms IS NOT NULL) GROUP BY "
        "d.first_day"
        " ON CONFLICT (day, step, shard) DO UPDATE SET devices = day_funnel.devices + excluded.devices",
        {static_cast<std::int64_t>(FunnelStep::RedPacketOpened)}, {});
    sql_.Query(
        "UPDATE devices SET funnel_step = $1 WHERE funnel_step = $1 - 1 AND EXISTS (SELECT 1 FROM players p"
        " JOIN red_packets r ON r.player_id = p.id WHERE p.device_idfa = devices.idfa AND r.opened_ms IS NOT "
        "NULL)",
        {static_cast<std::int64_t>(FunnelStep::RedPacketOpened)}, {});
    // Error reports, each grouped anew.
    for (std::int64_t after = 0;;) {
        std::vector<std::pair<std::int64_t, ErrorReportRecord>> batch;
        sql_.Query(
            "SELECT id, condition, stack_trace, app_identifier, app_version, received_ms, report FROM "
            "error_reports"
            " WHERE id > $1 ORDER BY id LIMIT $2",
            {after, kBatch}, [&](const SqlRow& row) {
                batch.push_back(
                    {row.Int(0),
                     {row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Int(5), row.Text(6)}});
            });
        if (batch.empty()) {
            break;
        }
        after = batch.back().first;
        for (const auto& [id, report] : batch) {
            RollUpErrorReport(report);
        }
    }
}

}  // namespace server
