#pragma once
// The operator's views of the data: totals, the last day hour by hour, events by name, the
// latest players and withdrawals, and the error reports grouped by their condition. No
// personal data of a withdrawal is read, and an installation id only as its first characters.

#include <cstdint>
#include <string>
#include <vector>

#include "server/cash/Money.h"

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
    /// The installation id's first characters: 8 of a real one, half of a short one.
    std::string installationPrefix;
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

/// How many rows each list holds at most, and how many hours the last day has.
inline constexpr int kDashboardListLimit = 20;
inline constexpr int kDashboardHours = 24;

}  // namespace server
