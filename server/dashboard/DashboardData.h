#pragma once
// What each view of the operator's page shows, read from the store's roll-ups in one snapshot
// (server/store/DashboardRecords.h), and the numbers derived from them: advert impressions,
// checks, busy time-outs and load errors per format, and the advertising revenue they are
// estimated to bring at the operator's prices.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/analytics/AdFormats.h"
#include "server/cash/Money.h"
#include "server/store/DashboardRecords.h"
#include "server/store/Store.h"

namespace server {

/// One format over the range, with its counts per day.
struct AdFormatNumbers {
    AdFormat format = AdFormat::Rewarded;
    bool reported = false;  ///< the game reports this format's impressions
    std::vector<std::int64_t> impressions, checks, checksYes, busyTimeouts, loadErrors;  ///< per day
    std::int64_t Total(const std::vector<std::int64_t> AdFormatNumbers::*counts) const;
};

struct NamedCount {
    std::string name;
    std::string detail;
    std::int64_t count = 0;
};

struct DashboardData {
    std::int64_t nowMs = 0;
    DayRange range;
    DashboardTotals totals;
    std::vector<DeviceDay> devices;  ///< one per day of the range
    std::vector<CashDay> cash;       ///< one per day of the range
    std::vector<std::int64_t> funnel;
    std::array<AdFormatNumbers, kAdFormats> adverts;
    std::vector<NamedCount> placements;   ///< advert impressions by format and place, most first
    std::vector<NamedCount> otherEvents;  ///< the events no advert number counts, by name and detail
    ErrorSummary errors;
    std::vector<PlayerRow> players;
    std::vector<WithdrawalRow> withdrawals;

    /// The active devices summed over the days (device-days).
    [[nodiscard]] std::int64_t ActiveDeviceDays() const;
    /// The estimated advertising revenue of one day of the range (index), in fen.
    [[nodiscard]] double RevenueFen(const AdPrices& prices, std::size_t day) const;
};

/// The range's data for the page (everything every numbers view shows).
[[nodiscard]] DashboardData LoadDashboardData(Store& store, const DayRange& range, std::int64_t nowMs);

}  // namespace server
