#pragma once
// What the operator's page shows, read from the database in one snapshot (the views are the
// store's: server/store/DashboardRecords.h).

#include <cstdint>
#include <vector>

#include "server/store/DashboardRecords.h"
#include "server/store/Store.h"

namespace server {

struct DashboardData {
    std::int64_t nowMs = 0;
    DashboardTotals totals;
    std::vector<HourRow> hours;  ///< kDashboardHours, oldest first, the last one holding nowMs
    std::vector<NamedCount> eventsByName;
    std::vector<PlayerRow> players;
    std::vector<WithdrawalRow> withdrawals;
    std::vector<ErrorGroup> errors;
};

[[nodiscard]] DashboardData LoadDashboardData(Store& store, std::int64_t nowMs);

}  // namespace server
