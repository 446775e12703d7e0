/*
 * Keeps the players' state, red packets, withdrawals and turntable spins by queueing SQL through
 * sql_, and counts packets and withdrawals into the daily roll-ups beside each change. The writing
 * methods return no outcome: each condition sits inside the SQL, and later statements of a method
 * look for the row an earlier one left or is about to change. They therefore depend on running in
 * the order they are queued. The reading methods hand their results to the caller's variables
 * through row callbacks, which is how a caller learns whether a grant, opening or order took
 * effect.
 */
#include "server/store/Records.h"

#include "server/store/Rollup.h"

namespace server {

// The conflict branch leaves out turntable_left and created_ms, so a returning player keeps the
// spins left and the first creation time; turntableSpins counts for a new udid only.
void Records::SavePlayer(const DeviceRecord& device, std::int64_t turntableSpins, std::int64_t nowMs) {
    sql_.Queue(
        "INSERT INTO players (udid, device, device_idfa, app_version, game_package, real_game_package,"
        " turntable_left, created_ms, last_seen_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $8)"
        " ON CONFLICT (udid) DO UPDATE SET device = excluded.device, device_idfa = excluded.device_idfa,"
        " app_version = excluded.app_version, game_package = excluded.game_package,"
        " real_game_package = excluded.real_game_package, last_seen_ms = excluded.last_seen_ms",
        {device.udid, device.device, device.deviceIdfa, device.appVersion, device.gamePackage,
         device.realGamePackage, turntableSpins, nowMs},
        {});
}

void Records::TouchPlayer(const std::string& udid, std::int64_t nowMs) {
    sql_.Queue("UPDATE players SET last_seen_ms = $1 WHERE udid = $2", {nowMs, udid}, {});
}

// Grants only when no packet is waiting and the gap has passed. With minGapMs 60000 and a last
// grant at 100000, a call at 159999 inserts nothing and one at 160000 does. A player never granted
// one has a NULL last_grant_ms and needs no gap.
void Records::GrantPacketIfDue(const std::string& udid, Fen amount, std::int64_t nowMs,
                               std::int64_t minGapMs) {
    sql_.Queue(
        "INSERT INTO red_packets (player_id, amount_fen, granted_ms) SELECT p.id, $1, $2 FROM players p"
        " WHERE p.udid = $3 AND (p.last_grant_ms IS NULL OR $2 - p.last_grant_ms >= $4)"
        " AND NOT EXISTS (SELECT 1 FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NULL)",
        {amount, nowMs, udid, minGapMs}, {});
    // The insert's outcome is not known here, so a waiting packet stamped with this very nowMs
    // stands for it; an older waiting packet leaves last_grant_ms as it was.
    sql_.Queue(
        "UPDATE players SET last_grant_ms = $1 WHERE udid = $2 AND EXISTS (SELECT 1 FROM red_packets r"
        " WHERE r.player_id = players.id AND r.opened_ms IS NULL AND r.granted_ms = $1)",
        {nowMs, udid}, {});
    // The day's count, when the packet was granted now.
    sql_.Queue(
        "INSERT INTO day_cash (day, shard, granted, granted_fen) SELECT $1, $2, 1, $3 WHERE EXISTS (SELECT 1"
        " FROM players p JOIN red_packets r ON r.player_id = p.id WHERE p.udid = $4 AND r.opened_ms IS NULL"
        " AND r.granted_ms = $5) ON CONFLICT (day, shard) DO UPDATE SET granted = day_cash.granted + 1,"
        " granted_fen = day_cash.granted_fen + excluded.granted_fen",
        {DayOf(nowMs), ShardOf(udid), amount, udid, nowMs}, {});
}

// Each statement finds the packet by its NULL opened_ms, so the one that sets opened_ms must stay
// last; moved up, it would leave nothing to count or pay. With no packet waiting, nothing changes.
void Records::OpenWaitingPacket(const std::string& udid, std::int64_t nowMs) {
    // Counted while the packet still waits: the day's payout, and the first-run step of the
    // player's device (the login's), when it had taken the ones before.
    const std::int64_t shard = ShardOf(udid);
    const auto step = static_cast<std::int64_t>(FunnelStep::RedPacketOpened);
    sql_.Queue(
        "INSERT INTO day_cash (day, shard, opened, opened_fen) SELECT $1, $2, 1, r.amount_fen FROM players p"
        " JOIN red_packets r ON r.player_id = p.id WHERE p.udid = $3 AND r.opened_ms IS NULL"
        " ON CONFLICT (day, shard) DO UPDATE SET opened = day_cash.opened + 1,"
        " opened_fen = day_cash.opened_fen + excluded.opened_fen",
        {DayOf(nowMs), shard, udid}, {});
    // Counted on the device's first day, not today, to keep the funnel by cohort. It must precede
    // the update of funnel_step, since both look for the step before this one; afterwards a
    // further packet no longer matches.
    sql_.Queue(
        "INSERT INTO day_funnel (day, step, shard, devices) SELECT d.first_day, $1, $2, 1 FROM players p"
        " JOIN devices d ON d.idfa = p.device_idfa WHERE p.udid = $3 AND d.funnel_step = $1 - 1"
        " AND EXISTS (SELECT 1 FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NULL)"
        " ON CONFLICT (day, step, shard) DO UPDATE SET devices = day_funnel.devices + 1",
        {step, shard, udid}, {});
    sql_.Queue(
        "UPDATE devices SET funnel_step = $1 WHERE funnel_step = $1 - 1 AND idfa = (SELECT p.device_idfa"
        " FROM players p WHERE p.udid = $2 AND EXISTS (SELECT 1 FROM red_packets r WHERE r.player_id = p.id"
        " AND r.opened_ms IS NULL))",
        {step, udid}, {});
    // Without COALESCE, a player with no waiting packet would get a NULL sum instead of an
    // unchanged balance.
    sql_.Queue(
        "UPDATE players SET balance_fen = balance_fen + COALESCE((SELECT r.amount_fen FROM red_packets r"
        " WHERE r.player_id = players.id AND r.opened_ms IS NULL), 0) WHERE udid = $1",
        {udid}, {});
    sql_.Queue(
        "UPDATE red_packets SET opened_ms = $1 WHERE opened_ms IS NULL"
        " AND player_id = (SELECT id FROM players WHERE udid = $2)",
        {nowMs, udid}, {});
}

// Takes the order only if the balance covers it and the player has not used its key. The later
// statements treat a withdrawal row with this uuid as proof that the order was taken, so the uuid
// must be new for each order.
void Records::WithdrawIfCovered(const WithdrawalOrder& order) {
    sql_.Queue(
        "INSERT INTO withdrawals (uuid, player_id, amount_fen, real_name, alipay_account, phone_number, "
        "created_ms)"
        " SELECT $1, p.id, $2, $3, $4, $5, $6 FROM players p WHERE p.udid = $7 AND p.balance_fen >= $2"
        " AND NOT EXISTS (SELECT 1 FROM withdrawal_keys k WHERE k.player_id = p.id AND k.idempotency_key = "
        "$8)",
        {order.uuid, order.amount, order.realName, order.alipayAccount, order.phoneNumber, order.createdMs,
         order.udid, order.idempotencyKey},
        {});
    sql_.Queue(
        "UPDATE players SET balance_fen = balance_fen - $1 WHERE udid = $2"
        " AND EXISTS (SELECT 1 FROM withdrawals w WHERE w.uuid = $3)",
        {order.amount, order.udid, order.uuid}, {});
    sql_.Queue(
        "INSERT INTO day_cash (day, shard, withdrawals, withdrawn_fen) SELECT $1, $2, 1, $3"
        " WHERE EXISTS (SELECT 1 FROM withdrawals w WHERE w.uuid = $4)"
        " ON CONFLICT (day, shard) DO UPDATE SET withdrawals = day_cash.withdrawals + 1,"
        " withdrawn_fen = day_cash.withdrawn_fen + excluded.withdrawn_fen",
        {DayOf(order.createdMs), ShardOf(order.udid), order.amount, order.uuid}, {});
    // Queued after the deduction, so surplus_fen records what remained: a balance of 500 less an
    // order of 300 stores 200. An order with an empty key stores none, so repeats of it are not
    // recognised.
    if (!order.idempotencyKey.empty()) {
        sql_.Queue(
            "INSERT INTO withdrawal_keys (player_id, idempotency_key, withdrawal_uuid, surplus_fen)"
            " SELECT p.id, $1, w.uuid, p.balance_fen FROM withdrawals w JOIN players p ON p.id = w.player_id"
            " WHERE w.uuid = $2",
            {order.idempotencyKey, order.uuid}, {});
    }
}

// Never lowers the mark: with 12 stored, passing 9 leaves 12.
void Records::RaiseMaxPassedId(const std::string& udid, std::int64_t passedId) {
    sql_.Queue(
        "UPDATE players SET max_passed_id = CASE WHEN max_passed_id < $1 THEN $1 ELSE max_passed_id END"
        " WHERE udid = $2",
        {passedId, udid}, {});
}

// The condition stops the count at zero; a call with no spins left changes nothing and reports
// nothing.
void Records::UseTurntableSpin(const std::string& udid) {
    sql_.Queue(
        "UPDATE players SET turntable_left = turntable_left - 1 WHERE udid = $1 AND turntable_left > 0",
        {udid}, {});
}

// The callback writes through a reference, so the caller's object must live until the queued
// statement has delivered its rows. The reset first means an unknown udid leaves a default view,
// not an earlier result.
void Records::ReadPlayer(const std::string& udid, PlayerView& into) {
    into = PlayerView{};
    sql_.Queue(
        "SELECT p.id, p.balance_fen, p.max_passed_id, p.turntable_left,"
        " (SELECT r.amount_fen FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NULL),"
        " (SELECT r.amount_fen FROM red_packets r WHERE r.player_id = p.id AND r.opened_ms IS NOT NULL"
        "  ORDER BY r.opened_ms DESC, r.id DESC LIMIT 1)"
        " FROM players p WHERE p.udid = $1",
        {udid}, [&into](const SqlRow& row) {
            into =
                PlayerView{true, row.Int(0), row.Int(1), row.Int(2), row.Int(3), std::nullopt, std::nullopt};
            // NULL means no waiting packet, which stays an empty optional, distinct from an amount
            // of 0.
            if (!row.IsNull(4)) {
                into.waiting = row.Int(4);
            }
            if (!row.IsNull(5)) {
                into.lastOpened = row.Int(5);
            }
        });
}

void Records::ReadOrderTaken(const std::string& uuid, bool& into) {
    into = false;
    sql_.Queue("SELECT 1 FROM withdrawals WHERE uuid = $1", {uuid}, [&into](const SqlRow&) { into = true; });
}

// The key is matched within one player, so two players may use the same key. A repeated order gets
// the first one's uuid and the balance left at that time, not today's.
void Records::ReadKeyedOrder(const std::string& udid, const std::string& key,
                             std::optional<KeyedOrder>& into) {
    into.reset();
    sql_.Queue(
        "SELECT k.withdrawal_uuid, k.surplus_fen FROM withdrawal_keys k JOIN players p ON p.id = k.player_id"
        " WHERE p.udid = $1 AND k.idempotency_key = $2",
        {udid, key}, [&into](const SqlRow& row) {
            into = KeyedOrder{row.Text(0), row.Int(1)};
        });
}

// The latest is the highest row id, so orders created in the same millisecond still have a
// definite last one.
void Records::ReadLastWithdrawal(const std::string& udid, std::optional<WithdrawalSummary>& into) {
    into.reset();
    sql_.Queue(
        "SELECT w.uuid, w.amount_fen, w.created_ms FROM withdrawals w JOIN players p ON p.id = w.player_id"
        " WHERE p.udid = $1 ORDER BY w.id DESC LIMIT 1",
        {udid}, [&into](const SqlRow& row) {
            into = WithdrawalSummary{row.Text(0), row.Int(1), row.Int(2)};
        });
}

}  // namespace server
