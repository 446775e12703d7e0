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

#include "server/analytics/EventFacts.h"
#include "server/cash/Money.h"
#include "server/store/DashboardRecords.h"
#include "server/store/SqlSession.h"

namespace server {

/// The schema both engines keep; a database of a newer one is refused. Version 2 added the
/// roll-ups of the operator's numbers and the configuration's versions.
inline constexpr int kSchemaVersion = 2;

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

/// One version of the configuration document the server serves.
struct ConfigVersion {
    std::int64_t id = 0;
    std::int64_t createdMs = 0;
    std::string note;               ///< the operator's
    std::string changes;            ///< the fields that differ from the version before, comma-separated
    std::int64_t restoredFrom = 0;  ///< the version it brought back; 0 for an edit
    std::string document;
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

    // ---- Reports (EventRecords.cpp) ----
    // Each is kept as it came and rolled up at once into the day's counters (Rollup.h): an
    // event per day, name and detail, and for its device (first and last day, its session,
    // the first-run step it reached); an error report per condition and day.

    void AddEvent(const EventFacts& facts, std::int64_t receivedMs, std::string_view document);
    void AddErrorReport(const ErrorReportRecord& report);
    /// Rolls up what a database of schema 1 holds (events in the order they came), once.
    void RollUpStoredData();

    // ---- The configuration's versions (ConfigRecords.cpp) ----
    /// Keeps a new version on top of `parent` (the newest one; 0 for the first) and answers its
    /// id. Throws DatabaseError when a version on top of `parent` was kept already.
    std::int64_t AddConfigVersion(const ConfigVersion& version, std::int64_t parent);
    /// The newest version, or none while there is none.
    std::optional<ConfigVersion> NewestConfigVersion();
    std::optional<ConfigVersion> FindConfigVersion(std::int64_t id);
    /// The newest versions first, at most `limit`.
    std::vector<ConfigVersion> LatestConfigVersions(std::int64_t limit);

    // ---- The operator's views (DashboardRecords.cpp) ----
    DashboardTotals Totals();
    /// The days of the range, oldest first, each with its counters (zero when nothing came).
    std::vector<DeviceDay> DeviceDays(const DayRange& range);
    std::vector<CashDay> CashDays(const DayRange& range);
    /// Every (day, name, detail) of the range that has events.
    std::vector<EventDay> EventDays(const DayRange& range);
    /// The devices first seen in the range that reached each step of the first run (index 0:
    /// the first step).
    std::vector<std::int64_t> Funnel(const DayRange& range);
    ErrorSummary Errors(const DayRange& range);
    std::vector<PlayerRow> LatestPlayers();
    std::vector<WithdrawalRow> LatestWithdrawals();

private:
    void RollUpEvent(const EventFacts& facts, std::int64_t receivedMs);
    void RollUpErrorReport(const ErrorReportRecord& report);

    SqlSession& sql_;
};

}  // namespace server
