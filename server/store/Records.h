#pragma once
// What the server keeps, as the requests read and write it: players, red packets,
// withdrawals, events and error reports, and the operator's views of them. Every operation
// is one or two statements on the request's transaction; the SQL is written once for every
// engine. An operation on a player starts with the statement that locks its row (SavePlayer or
// TouchPlayer), so two requests for one player, in any process, run one after the other, and
// every statement after it sees the player's data as it is now.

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

/// What a player's answers are made of, read back at the end of a request.
struct PlayerView {
    bool found = false;
    std::int64_t id = 0;
    Fen balance = 0;
    std::int64_t maxPassedId = 0;
    std::int64_t turntableLeft = 0;
    std::optional<Fen> waiting;     ///< the red packet granted and not opened yet
    std::optional<Fen> lastOpened;  ///< the latest red packet opened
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

/// A withdrawal to make when the balance covers it.
struct WithdrawalOrder {
    std::string uuid;
    std::string udid;
    Fen amount = 0;
    std::string realName;
    std::string alipayAccount;
    std::string phoneNumber;
    std::int64_t createdMs = 0;
    /// The client's key of this withdrawal (its header "Idempotency-Key"); empty: none.
    std::string idempotencyKey = {};
};

/// The order taken under an idempotency key, and the balance it left.
struct KeyedOrder {
    std::string uuid;
    Fen surplus = 0;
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
    // A request's statements are queued and sent with its commit, in one exchange with the
    // database; what they read is in place once the transaction has committed. The rules that
    // depend on what is stored (a packet waiting, the time since the last grant, a balance that
    // covers a withdrawal) are conditions of the statements, so nothing waits for a read.

    /// Creates the player of this installation or refreshes its device; locks its row.
    void SavePlayer(const DeviceRecord& device, std::int64_t turntableSpins, std::int64_t nowMs);
    /// Marks the player of this installation as seen now; locks its row.
    void TouchPlayer(const std::string& udid, std::int64_t nowMs);
    /// Grants a red packet when none is waiting and the last was granted at least minGapMs ago.
    void GrantPacketIfDue(const std::string& udid, Fen amount, std::int64_t nowMs, std::int64_t minGapMs);
    /// Opens the waiting red packet, if any, into the balance.
    void OpenWaitingPacket(const std::string& udid, std::int64_t nowMs);
    /// Records the order and takes its amount from the balance, when the balance covers it and
    /// no order of the player was taken under its idempotency key; the key is kept with it.
    void WithdrawIfCovered(const WithdrawalOrder& order);
    void RaiseMaxPassedId(const std::string& udid, std::int64_t passedId);
    /// Uses one turntable spin when one is left.
    void UseTurntableSpin(const std::string& udid);

    /// The player as the answers show it (found stays false for an unknown installation).
    void ReadPlayer(const std::string& udid, PlayerView& into);
    /// Whether the order was taken.
    void ReadOrderTaken(const std::string& uuid, bool& into);
    /// The order taken under the player's idempotency key, if any.
    void ReadKeyedOrder(const std::string& udid, const std::string& key, std::optional<KeyedOrder>& into);
    void ReadLastWithdrawal(const std::string& udid, std::optional<WithdrawalSummary>& into);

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
    SqlSession& sql_;
};

}  // namespace server
