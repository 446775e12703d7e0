#pragma once
// The operator's page: plain HTML with its own style sheet and server-drawn SVG charts, no
// script. Every stored text is escaped.

#include <string>

#include "server/dashboard/DashboardData.h"

namespace server {

[[nodiscard]] std::string RenderDashboard(const DashboardData& data);

/// "2024-05-01 13:05" (UTC).
[[nodiscard]] std::string FormatUtcMinute(std::int64_t ms);

}  // namespace server
