#pragma once
// The operator's views of the data, read from the roll-ups (Rollup.h) for a range of days, so
// that their cost does not grow with the events stored: devices, sessions and retention per
// day, events per day, name and detail, red packets and withdrawals per day, the first-run
// funnel, and the error reports grouped by their condition; and the latest players and
// withdrawals. No personal data of a withdrawal is read, and an installation id only as its
// first characters.

#include <cstdint>
#include <string>
#include <vector>

#include "server/cash/Money.h"

namespace server {

/// Days since 1970-01-01 (UTC), both ends included.
struct DayRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    [[nodiscard]] std::int64_t days() const { return last - first + 1; }
};

/// Everything so far: the players and their balances as they stand, the rest from the roll-ups.
struct DashboardTotals {
    std::int64_t players = 0;
    std::int64_t devices = 0;
    std::int64_t events = 0;
    std::int64_t errorReports = 0;
    std::int64_t packetsGranted = 0;
    Fen grantedFen = 0;
    std::int64_t packetsOpened = 0;
    Fen openedFen = 0;
    std::int64_t withdrawals = 0;
    Fen withdrawnFen = 0;
    Fen balancesFen = 0;
};

/// One day's devices. A cohort's retention (the devices first seen that day that came back on
/// day 1, 7 or 30 after it) is kept on the cohort's day.
struct DeviceDay {
    std::int64_t day = 0;
    std::int64_t active = 0;
    std::int64_t newDevices = 0;
    std::int64_t sessions = 0;
    std::int64_t sessionMs = 0;
    std::int64_t retained1 = 0;
    std::int64_t retained7 = 0;
    std::int64_t retained30 = 0;
};

struct CashDay {
    std::int64_t day = 0;
    std::int64_t granted = 0;
    Fen grantedFen = 0;
    std::int64_t opened = 0;
    Fen openedFen = 0;
    std::int64_t withdrawals = 0;
    Fen withdrawnFen = 0;
};

struct EventDay {
    std::int64_t day = 0;
    std::string name;
    std::string detail;
    std::int64_t events = 0;
    std::int64_t tally = 0;  ///< what the events count (their load errors, for error events)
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
    std::int64_t count = 0;    ///< reports in the range
    std::int64_t firstMs = 0;  ///< the first report ever
    std::int64_t lastMs = 0;   ///< the latest report
    std::string appVersions;   ///< distinct versions, comma-separated
    std::string stackTrace;    ///< of the latest report
};

struct ErrorSummary {
    std::int64_t conditions = 0;  ///< distinct conditions reported in the range
    std::int64_t reports = 0;
    std::vector<std::int64_t> perDay;  ///< reports, one per day of the range
    std::vector<ErrorGroup> top;       ///< the most reported, at most kDashboardListLimit
};

/// How many rows each list holds at most.
inline constexpr int kDashboardListLimit = 20;

}  // namespace server
