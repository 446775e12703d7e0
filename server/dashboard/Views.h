#pragma once
// The bodies of the page's numbers views, each drawn from the range's data with an empty state
// wherever there is nothing to show (ConfigView.h draws the configuration's).
//   Overview     active and new devices, sessions, retention cohorts, the first-run funnel
//   Adverts      impressions per format and per active device, checks answered yes, busy
//                time-outs and load errors, places, and the other events
//   Red packets  granted, opened, paid out and withdrawn per day, cost per active device beside
//                the estimated advertising revenue, the latest players and withdrawals
//   Errors       the error reports grouped by their condition

#include <string>

#include "server/dashboard/DashboardData.h"

namespace server {

[[nodiscard]] std::string OverviewBody(const DashboardData& data);
[[nodiscard]] std::string AdvertsBody(const DashboardData& data, const AdPrices& prices);
[[nodiscard]] std::string RedPacketsBody(const DashboardData& data, const AdPrices& prices);
[[nodiscard]] std::string ErrorsBody(const DashboardData& data);

/// The days of the range as a chart's categories ("05-01").
[[nodiscard]] std::vector<std::string> DayCategories(const DayRange& range);
/// a / b, or NaN when b is 0 (written "—").
[[nodiscard]] double Ratio(double a, double b);

}  // namespace server
