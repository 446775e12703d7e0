// twofold-history: writes a made-up history of the title into a twofold-server database (an SQLite
// file or a postgresql:// address), through the server's own statements, for the operator's
// console: its tests, its benchmark, a demonstration.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "server/history/GeneratedHistory.h"
#include "server/store/Store.h"

namespace {

constexpr const char* kUsage =
    "Usage: twofold-history --db FILE|URI [--days N] [--devices-per-day N | --events N] [--seed N]\n"
    "                       [--writers N]\n"
    "Writes N days (30) of made-up players up to now into the database: new devices a day (40, or as\n"
    "many as make about --events N events in all), their sessions and reports, logins, red packets and\n"
    "withdrawals; --writers N writes N transactions at once (PostgreSQL).\n";

// Accepts a number only when the whole text is one and lies in min..max. Empty text leaves end at
// its start, "12x" leaves it on the x, and both are refused. strtoll clamps a number too big for
// long long to the type's limit, which the range check then turns down. `out` is written even on
// refusal, so a caller must not use it after false.
bool Whole(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    std::string database;
    long long days = 30, perDay = 40, events = 0, seed = 1, writers = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Apart from --help each option takes a value, so a last argument without one stops here,
        // before argv is read past its end.
        if (i + 1 >= argc) {
            std::cerr << "twofold-history: " << option << " needs a value\n" << kUsage;
            return 2;
        }
        const char* value = argv[++i];
        // The chain picks the parser by option name. For --db the comma operator stores the text
        // first and then tests it, and an unknown name falls through to false, so it gets the same
        // message and exit code 2 as a bad value.
        const bool ok = option == "--db"                ? (database = value, !database.empty())
                        : option == "--days"            ? Whole(value, 1, 3650, days)
                        : option == "--devices-per-day" ? Whole(value, 0, 10'000'000, perDay)
                        : option == "--events"          ? Whole(value, 1, 10'000'000'000LL, events)
                        : option == "--seed"            ? Whole(value, 0, 1LL << 62, seed)
                        : option == "--writers"         ? Whole(value, 1, 64, writers)
                                                        : false;
        if (!ok) {
            std::cerr << "twofold-history: " << option << " cannot take '" << value << "'\n" << kUsage;
            return 2;
        }
    }
    if (database.empty()) {
        std::cerr << "twofold-history: --db is needed\n" << kUsage;
        return 2;
    }
    server::HistoryOptions options;
    options.days = static_cast<int>(days);
    options.seed = static_cast<std::uint64_t>(seed);
    options.writers = static_cast<int>(writers);
    options.newDevicesPerDay = static_cast<int>(perDay);
    // Zero can only mean that --events was not given, since its smallest accepted value is 1. When
    // given, it overrides --devices-per-day wherever the two stand on the command line. days has
    // to be in `options` before EventsPerDevice is asked. If a device made 50 events on average,
    // 1,000,000 events over 30 days would give 1,000,000 / 50 / 30 = 666.7, so 667 new devices a
    // day.
    if (events > 0) {
        const double perDevice = server::EventsPerDevice(options);
        options.newDevicesPerDay = static_cast<int>(
            std::lround(static_cast<double>(events) / perDevice / static_cast<double>(days)));
    }
    options.progress = [](std::int64_t written) {
        std::cerr << "twofold-history: " << written << " events\n";
    };
    try {
        const auto store = server::OpenStore(database, options.writers);
        const server::HistorySummary made = server::GenerateHistory(*store, options);
        std::cout << "twofold-history: " << made.devices << " devices, " << made.events << " events, "
                  << made.packetsOpened << " red packets opened, " << made.withdrawals << " withdrawals, "
                  << made.errorReports << " error reports over " << days << " days\n";
    } catch (const std::exception& failure) {
        // A store that cannot be opened or written ends with 1, which a script can tell from the 2
        // of a wrong command line.
        std::cerr << "twofold-history: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
