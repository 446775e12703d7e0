#include "server/dashboard/DashboardData.h"

namespace server {

DashboardData LoadDashboardData(Store& store, std::int64_t nowMs) {
    return store.Read([nowMs](Records& records) {
        DashboardData data;
        data.nowMs = nowMs;
        data.totals = records.Totals();
        data.hours = records.LastDay(nowMs);
        data.eventsByName = records.EventsByName();
        data.players = records.LatestPlayers();
        data.withdrawals = records.LatestWithdrawals();
        data.errors = records.ErrorGroups();
        return data;
    });
}

}  // namespace server
