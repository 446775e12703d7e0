#include "server/store/Records.h"

#include "server/store/DatabaseError.h"

namespace server {

namespace {

constexpr const char* kPlayerColumns = "id, balance_fen, max_passed_id, turntable_left, last_grant_ms";

PlayerRecord ReadPlayer(const SqlRow& row) {
    PlayerRecord player{row.Int(0), row.Int(1), row.Int(2), row.Int(3), std::nullopt, std::nullopt};
    if (!row.IsNull(4)) {
        player.lastGrantMs = row.Int(4);
    }
    return player;
}

}  // namespace

std::optional<PlayerRecord> Records::LockAndRead(std::string_view sql, std::initializer_list<SqlValue> params,
                                                 const std::string& udid) {
    std::optional<PlayerRecord> player;
    sql_.Queue(sql, params, [&](const SqlRow& row) { player = ReadPlayer(row); });
    // Run after the lock is taken, this read sees every packet of the player as it is now.
    std::optional<WaitingPacket> waiting;
    sql_.Query(
        "SELECT r.id, r.amount_fen FROM red_packets r JOIN players p ON p.id = r.player_id"
        " WHERE p.udid = $1 AND r.opened_ms IS NULL",
        {udid}, [&](const SqlRow& row) {
            waiting = WaitingPacket{row.Int(0), row.Int(1)};
        });
    if (player) {
        player->waiting = waiting;
    }
    return player;
}

PlayerRecord Records::SavePlayer(const DeviceRecord& device, std::int64_t turntableSpins,
                                 std::int64_t nowMs) {
    static const std::string sql =
        std::string(
            "INSERT INTO players (udid, device, device_idfa, app_version, game_package, real_game_package,"
            " turntable_left, created_ms, last_seen_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $8)"
            " ON CONFLICT (udid) DO UPDATE SET device = excluded.device, device_idfa = excluded.device_idfa,"
            " app_version = excluded.app_version, game_package = excluded.game_package,"
            " real_game_package = excluded.real_game_package, last_seen_ms = excluded.last_seen_ms"
            " RETURNING ") +
        kPlayerColumns;
    const std::optional<PlayerRecord> player =
        LockAndRead(sql,
                    {device.udid, device.device, device.deviceIdfa, device.appVersion, device.gamePackage,
                     device.realGamePackage, turntableSpins, nowMs},
                    device.udid);
    if (!player) {
        throw DatabaseError("A login saved no player");
    }
    return *player;
}

std::optional<PlayerRecord> Records::TouchPlayer(const std::string& udid, std::int64_t nowMs) {
    static const std::string sql =
        std::string("UPDATE players SET last_seen_ms = $1 WHERE udid = $2 RETURNING ") + kPlayerColumns;
    return LockAndRead(sql, {nowMs, udid}, udid);
}

void Records::GrantPacket(std::int64_t playerId, Fen amount, std::int64_t nowMs) {
    sql_.Queue("INSERT INTO red_packets (player_id, amount_fen, granted_ms) VALUES ($1, $2, $3)",
               {playerId, amount, nowMs}, {});
    sql_.Queue("UPDATE players SET last_grant_ms = $1 WHERE id = $2", {nowMs, playerId}, {});
}

void Records::OpenPacket(std::int64_t playerId, const WaitingPacket& packet, Fen newBalance,
                         std::int64_t nowMs) {
    sql_.Queue("UPDATE red_packets SET opened_ms = $1 WHERE id = $2", {nowMs, packet.id}, {});
    sql_.Queue("UPDATE players SET balance_fen = $1 WHERE id = $2", {newBalance, playerId}, {});
}

std::optional<Fen> Records::LastOpenedAmount(std::int64_t playerId) {
    std::optional<Fen> amount;
    sql_.Query(
        "SELECT amount_fen FROM red_packets WHERE player_id = $1 AND opened_ms IS NOT NULL"
        " ORDER BY opened_ms DESC, id DESC LIMIT 1",
        {playerId}, [&](const SqlRow& row) { amount = row.Int(0); });
    return amount;
}

void Records::AddWithdrawal(const WithdrawalOrder& order, Fen balanceLeft) {
    sql_.Queue(
        "INSERT INTO withdrawals (uuid, player_id, amount_fen, real_name, alipay_account, phone_number,"
        " created_ms) VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {order.uuid, order.playerId, order.amount, order.realName, order.alipayAccount, order.phoneNumber,
         order.createdMs},
        {});
    sql_.Queue("UPDATE players SET balance_fen = $1 WHERE id = $2", {balanceLeft, order.playerId}, {});
}

std::optional<WithdrawalSummary> Records::LastWithdrawal(std::int64_t playerId) {
    std::optional<WithdrawalSummary> last;
    sql_.Query(
        "SELECT uuid, amount_fen, created_ms FROM withdrawals WHERE player_id = $1 ORDER BY id DESC LIMIT 1",
        {playerId}, [&](const SqlRow& row) {
            last = WithdrawalSummary{row.Text(0), row.Int(1), row.Int(2)};
        });
    return last;
}

void Records::SetMaxPassedId(std::int64_t playerId, std::int64_t maxPassedId) {
    sql_.Queue("UPDATE players SET max_passed_id = $1 WHERE id = $2", {maxPassedId, playerId}, {});
}

void Records::SetTurntableLeft(std::int64_t playerId, std::int64_t left) {
    sql_.Queue("UPDATE players SET turntable_left = $1 WHERE id = $2", {left, playerId}, {});
}

void Records::AddEvent(const std::string& name, std::int64_t receivedMs, std::string_view document) {
    sql_.Queue("INSERT INTO events (name, received_ms, document) VALUES ($1, $2, $3)",
               {name, receivedMs, document}, {});
}

void Records::AddErrorReport(const ErrorReportRecord& report) {
    sql_.Queue(
        "INSERT INTO error_reports (condition, stack_trace, app_identifier, app_version, received_ms, report)"
        " VALUES ($1, $2, $3, $4, $5, $6)",
        {report.condition, report.stackTrace, report.appIdentifier, report.appVersion, report.receivedMs,
         report.report},
        {});
}

}  // namespace server
