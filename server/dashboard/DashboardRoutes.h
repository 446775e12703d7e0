#pragma once
// The operator's console on the server's routes: the numbers views (GET /dashboard,
// /dashboard/adverts, /dashboard/red-packets, /dashboard/errors, each for a range of days given
// as ?from=YYYY-MM-DD&to=YYYY-MM-DD, the last 30 days by default) and the configuration
// (GET /dashboard/config; POST /dashboard/config, /dashboard/config/restore,
// /dashboard/config/rollout, /dashboard/signin, /dashboard/signout).
//
// Everything is served to this machine only (a loopback peer and Host), or through a front the
// server names (--front), which keeps the page to the operator's address. The pages hold no
// script and may load nothing (their Content-Security-Policy); every change is a POST from the
// page itself by the signed-in operator (OperatorAccess.h).

#include <cstdint>
#include <functional>
#include <string>

#include "server/Settings.h"
#include "server/cash/CashService.h"
#include "server/config/ConfigDocuments.h"
#include "server/dashboard/OperatorAccess.h"
#include "server/http/Router.h"
#include "server/store/Store.h"

namespace server {

struct DashboardContext {
    Store& store;
    const Settings& settings;
    const ConfigDocuments& documents;
    const OperatorAccess& access;
    MillisClock nowMillis;
    std::function<void(const std::string&)> log;
    const std::string& publicUrl;  ///< known once the server has bound its address
};

void RouteDashboard(Router& router, const DashboardContext& context);

/// The range a query asks for; the last 30 days up to today when it asks for none, and `note`
/// says why when the one asked for cannot be shown.
[[nodiscard]] DayRange RangeOf(const std::string& query, std::int64_t today, std::string& note);

}  // namespace server
