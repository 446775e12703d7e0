#pragma once
// A made-up history of the title, written into a store through the same statements (and so the
// same roll-ups) as the game's own requests: devices that arrive day by day and come back less
// and less often, sessions of play with the game's event reports in the order the game sends
// them (the tracker's start, modes chosen, advert checks, impressions, busy time-outs, load
// errors, the continue offer's video, foreground and background), logins, red packets granted
// and opened, withdrawals, and error reports with a few common conditions and a long tail.
// For the operator's console: its tests, its benchmark and a demonstration.

#include <cstdint>
#include <functional>
#include <string>

#include "server/store/Store.h"

namespace server {

struct HistoryOptions {
    int days = 30;               ///< the history ends on the day of endMs and covers this many days
    std::int64_t endMs = 0;      ///< when it ends (0: now)
    int newDevicesPerDay = 40;   ///< on average
    std::int64_t maxEvents = 0;  ///< stop at about this many events (0: as the devices make them)
    std::uint64_t seed = 1;
    int writers = 1;  ///< transactions at once (more than one only helps on PostgreSQL)
    /// Told now and then how many events are written.
    std::function<void(std::int64_t events)> progress;
};

struct HistorySummary {
    std::int64_t devices = 0;
    std::int64_t events = 0;
    std::int64_t packetsOpened = 0;
    std::int64_t withdrawals = 0;
    std::int64_t errorReports = 0;
};

/// The events a device makes on average over the history (to size newDevicesPerDay for a number
/// of events).
[[nodiscard]] double EventsPerDevice(const HistoryOptions& options);

HistorySummary GenerateHistory(Store& store, const HistoryOptions& options);

}  // namespace server
