#pragma once
// What the server keeps, as the requests read and write it: players, red packets,
// withdrawals, events and error reports, and the operator's views of them. Every operation
// is one or two statements on the request's transaction; the SQL is written once for every
// engine. An operation on a player starts with the one that locks its row (SavePlayer or
// TouchPlayer), so two requests for one player, in any process, run one after the other; what
// it reads after that is current. Writes whose outcome the request does not read are queued and
// reach the database with the commit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/cash/Money.h"
#include "server/store/DashboardRecords.h"
#include "server/store/SqlSession.h"

namespace server {

/// The schema both engines keep; a database of a newer one is refused.
inline constexpr int kSchemaVersion = 1;

struct WaitingPacket {
    std::int64_t id = 0;
    Fen amount = 0;
};

struct PlayerRecord {
    std::int64_t id = 0;
    Fen balance = 0;
    std::int64_t maxPassedId = 0;
    std::int64_t turntableLeft = 0;
    std::optional<std::int64_t> lastGrantMs;
    std::optional<WaitingPacket> waiting;  ///< the red packet granted and not opened yet
};

/// What a login tells of the installation.
struct DeviceRecord {
    std::string udid;
    std::string device;
    std::string deviceIdfa;
    std::string appVersion;
    std::string gamePackage;
    std::string realGamePackage;
};

struct WithdrawalOrder {
    std::string uuid;
    std::int64_t playerId = 0;
    Fen amount = 0;
    std::string realName;
    std::string alipayAccount;
    std::string phoneNumber;
    std::int64_t createdMs = 0;
};

struct WithdrawalSummary {
    std::string uuid;
    Fen amount = 0;
    std::int64_t createdMs = 0;
};

struct ErrorReportRecord {
    std::string condition;
    std::string stackTrace;
    std::string appIdentifier;
    std::string appVersion;
    std::int64_t receivedMs = 0;
    std::string report;  ///< the whole text
};

class Records {
public:
    explicit Records(SqlSession& sql) : sql_(sql) {}

    // ---- Players (cash protocol) ----
    /// Creates the player of this installation or refreshes its device; locks its row.
    PlayerRecord SavePlayer(const DeviceRecord& device, std::int64_t turntableSpins, std::int64_t nowMs);
    /// The player of this installation, marked as seen now; locks its row.
    std::optional<PlayerRecord> TouchPlayer(const std::string& udid, std::int64_t nowMs);
    void GrantPacket(std::int64_t playerId, Fen amount, std::int64_t nowMs);
    void OpenPacket(std::int64_t playerId, const WaitingPacket& packet, Fen newBalance, std::int64_t nowMs);
    std::optional<Fen> LastOpenedAmount(std::int64_t playerId);
    void AddWithdrawal(const WithdrawalOrder& order, Fen balanceLeft);
    std::optional<WithdrawalSummary> LastWithdrawal(std::int64_t playerId);
    void SetMaxPassedId(std::int64_t playerId, std::int64_t maxPassedId);
    void SetTurntableLeft(std::int64_t playerId, std::int64_t left);

    // ---- Reports ----
    void AddEvent(const std::string& name, std::int64_t receivedMs, std::string_view document);
    void AddErrorReport(const ErrorReportRecord& report);

    // ---- The operator's views (DashboardRecords.cpp) ----
    DashboardTotals Totals();
    /// kDashboardHours hours, oldest first, the last one holding nowMs.
    std::vector<HourRow> LastDay(std::int64_t nowMs);
    std::vector<NamedCount> EventsByName();
    std::vector<PlayerRow> LatestPlayers();
    std::vector<WithdrawalRow> LatestWithdrawals();
    std::vector<ErrorGroup> ErrorGroups();

private:
    /// Runs the locking statement (queued) with the read of the player's waiting red packet.
    std::optional<PlayerRecord> LockAndRead(std::string_view sql, std::initializer_list<SqlValue> params,
                                            const std::string& udid);

    SqlSession& sql_;
};

}  // namespace server
