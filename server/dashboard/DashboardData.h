#pragma once
// What the operator's page shows, read from the database in one snapshot: totals, the last
// 24 hours hour by hour, events by name, the latest players and withdrawals, and the error
// reports grouped by their condition. No personal data of a withdrawal is read.

#include <cstdint>
#include <string>
#include <vector>

#include "server/cash/Money.h"
#include "server/store/Store.h"

namespace server {

struct DashboardTotals {
    std::int64_t players = 0;
    std::int64_t events = 0;
    std::int64_t packetsGranted = 0;
    Fen grantedFen = 0;
    std::int64_t packetsOpened = 0;
    Fen openedFen = 0;
    std::int64_t withdrawals = 0;
    Fen withdrawnFen = 0;
    Fen balancesFen = 0;
    std::int64_t errorReports = 0;
};

struct NamedCount {
    std::string name;
    std::int64_t count = 0;
};

/// One hour of the last day; startMs is the hour's start.
struct HourRow {
    std::int64_t startMs = 0;
    std::int64_t events = 0;
    std::int64_t granted = 0;
    std::int64_t opened = 0;
};

struct PlayerRow {
    std::int64_t id = 0;
    std::string udid;
    std::string gamePackage;
    std::string appVersion;
    Fen balance = 0;
    std::int64_t packetsOpened = 0;
    std::int64_t createdMs = 0;
    std::int64_t lastSeenMs = 0;
};

struct WithdrawalRow {
    std::string uuid;
    std::int64_t playerId = 0;
    Fen amount = 0;
    std::int64_t createdMs = 0;
};

struct ErrorGroup {
    std::string condition;
    std::int64_t count = 0;
    std::int64_t firstMs = 0;
    std::int64_t lastMs = 0;
    std::string appVersions;  ///< distinct versions, comma-separated
    std::string stackTrace;   ///< of the latest report
};

struct DashboardData {
    std::int64_t nowMs = 0;
    DashboardTotals totals;
    std::vector<HourRow> hours;  ///< 24, oldest first, the last one holding nowMs
    std::vector<NamedCount> eventsByName;
    std::vector<PlayerRow> players;
    std::vector<WithdrawalRow> withdrawals;
    std::vector<ErrorGroup> errors;
};

/// How many rows each list of the page holds at most.
inline constexpr int kDashboardListLimit = 20;

[[nodiscard]] DashboardData LoadDashboardData(Store& store, std::int64_t nowMs);

}  // namespace server
