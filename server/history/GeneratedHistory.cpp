/*
 * Fills a store with the made-up past of a game's players, driven by seeded random numbers.
 * Settled completes the options, Arrivals makes the devices with their first days, and Life turns
 * each device into a list of timed operations without touching the store. GenerateHistory then
 * sorts each list by time and writes it through Store in batches, with the devices divided among
 * threads by shard so that each device belongs to one writer. EventsPerDevice runs the same
 * simulation without writing, to tell how many events a device makes on average. Each device has
 * its own generator, seeded from its index, so the number of writers does not change what is made.
 */
#include "server/history/GeneratedHistory.h"

// Sections: the made-up world (conditions, chances), one device's life, writing it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/analytics/EventFacts.h"
#include "server/store/Rollup.h"

namespace server {

namespace {

constexpr const char* kPackage = "com.twofold.game";
constexpr std::int64_t kMinute = 60'000;
// Used twice: by RedPacket when it plans a grant, and by Write as the gap passed to
// GrantPacketIfDue. Sharing it keeps the plan and the store's check in step.
constexpr std::int64_t kGrantGapMs = 60'000;
/// What the made-up title pays: a few fen a red packet, one small first withdrawal.
constexpr Fen kLeastPacket = 1, kMostPacket = 8, kFirstWithdrawal = 30;

// Weights are relative shares and need not add up to any fixed sum; Error totals them on each
// call.
struct Condition {
    const char* text;
    const char* stackTrace;
    double weight;
};
/// The common errors, most frequent first; a long tail of distinct ones is made besides.
constexpr Condition kConditions[] = {
    {"HttpRequest  Time  Out ",
     "at void tracking::HttpReport::HttpPost() (src/tracking/report/HttpReport.cpp:41)", 30},
    {"UparpuRewardCallback onRewardedVideoAdFailed local-reward: no fill",
     "at void ads::UparpuRewardCallback::onRewardedVideoAdFailed() (src/ads/adapters/UparpuCallbacks.cpp:97)",
     18},
    {"RedPacketManager.OnLogin: the server answered 502",
     "at void redpacket::RedPacketManager::OnLogin() (src/redpacket/RedPacketManager.cpp:262)", 9},
    {"GameLevelManger.GetLevelData args is error, value = 0",
     "at void core::GameLevelManger::LogError() (src/core/nextvalue/GameLevelManger.cpp:70)", 6},
    {"GameConfigManager.ParseGameConfig: the tip condition cannot be evaluated: 'level' is not defined",
     "at void ui::GameConfigManager::EvaluateTipCondition() (src/ui/startup/GameConfigManager.cpp:300)", 4},
    {"AudioSource.Play: the clip \"merge_7\" is not loaded",
     "at void engine::AudioSource::Play() (src/engine/audio/AudioSource.cpp:58)", 3},
    {"Preferences: the store cannot be written (disk full); progress is not saved",
     "at void engine::Preferences::Commit() (src/engine/prefs/Preferences.cpp:212)", 2},
};

/// The players' payees, made up: never shown anywhere.
constexpr const char* kPayeeNames[] = {"王伟", "李娜", "张敏", "刘洋", "陈静"};

// ---- One device's life ----

struct EventOp {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    // Chooses the long form of userInfo in Document; otherwise just the package and idfa are sent.
    bool allUserInfo = false;
};
struct LoginOp {};
struct GrantOp {
    Fen amount;
};
struct OpenOp {};
struct WithdrawOp {
    Fen amount;
};
struct ErrorOp {
    std::string condition;
    std::string stackTrace;
};
// One thing that happens to a device at a moment. Write has a branch for each alternative and its
// last one takes whatever is left, so a new alternative needs a branch of its own.
struct Op {
    std::int64_t ms;
    std::variant<EventOp, LoginOp, GrantOp, OpenOp, WithdrawOp, ErrorOp> what;
};

struct Device {
    std::string idfa;
    std::string udid;
    std::string engineId;  ///< the engine's own device id, in the tracker's first event
    std::int64_t firstDay = 0;
    std::string version;
    // In the order Life pushed them, which is not the order of time; GenerateHistory sorts them
    // before writing.
    std::vector<Op> ops;
};

std::string Hex(std::mt19937_64& random, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) {
        text += kHex[random() % 16];
    }
    return text;
}

// Plays one device from its first day to the end of the history and appends what happens to the
// device's ops. It holds references to the device and the options, so both must outlive it. Live
// is meant to run once per device: a second run would append a second life. Every choice draws
// from random_, so adding or moving a draw changes everything that follows it for that seed.
class Life {
public:
    Life(Device& device, std::uint64_t seed, const HistoryOptions& options)
        : d_(device), random_(seed), options_(options) {}

    void Live() {
        const std::int64_t lastDay = DayOf(options_.endMs);
        // Values above 1 are capped, so nearly half of the devices get full loyalty and the others
        // a share from 0.45 up.
        const double loyalty = std::min(1.0, Uniform(0.45, 1.5));
        for (std::int64_t day = d_.firstDay; day <= lastDay; ++day) {
            const std::int64_t k = day - d_.firstDay;
            // The chance to come back falls with the days since the first. At full loyalty it is
            // 0.5 on day 1, about 0.17 on day 7 and 0.08 on day 30. Each day is drawn on its own,
            // so a missed day does not end the life.
            if (k > 0 && !Chance(std::min(1.0, 0.5 * std::pow(static_cast<double>(k), -0.55) * loyalty))) {
                continue;
            }
            PlayDay(day, k == 0);
        }
    }

private:
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    std::int64_t Between(std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(random_);
    }

    void Event(std::int64_t ms, std::string name,
               std::vector<std::pair<std::string, std::string>> parameters = {}, bool allUserInfo = false) {
        d_.ops.push_back({ms, EventOp{std::move(name), std::move(parameters), allUserInfo}});
    }

    void PlayDay(std::int64_t day, bool first) {
        int sessions = 1;
        // Each further session has a chance of 0.45, up to six a day.
        while (sessions < 6 && Chance(0.45)) {
            ++sessions;
        }
        std::vector<std::int64_t> starts;
        const std::int64_t dayStart = day * kDayMs;
        // Sessions are drawn to start at least 20 minutes before the day, or the history, ends. A
        // last day with less than that behind it is left empty.
        const std::int64_t dayEnd = std::min(dayStart + kDayMs, options_.endMs) - 20 * kMinute;
        if (dayEnd <= dayStart) {
            return;
        }
        for (int s = 0; s < sessions; ++s) {
            // Play starts six hours into the day, unless the last day is cut off before that; then
            // its whole span is used, since Between needs its lower bound first.
            starts.push_back(
                Between(dayStart + 6 * 3'600'000 < dayEnd ? dayStart + 6 * 3'600'000 : dayStart, dayEnd));
        }
        std::sort(starts.begin(), starts.end());
        std::int64_t free = 0;
        for (std::size_t s = 0; s < starts.size(); ++s) {
            // Starts are drawn independently and may fall close together. `free` pushes a session
            // to two minutes after the previous one ended, so one day's sessions do not overlap,
            // which relies on the sort above.
            const std::int64_t start = std::max(starts[s], free);
            // A log-normal length with a median of 7 minutes: a normal draw of 1 gives 7 × e^0.8,
            // about 15.6. The lower bound of half a minute outlasts the 5 seconds before the first
            // game, so each session has at least one game.
            const double minutes = std::clamp(std::exp(std::log(7.0) + 0.8 * Normal()), 0.5, 90.0);
            free =
                Session(start, static_cast<std::int64_t>(minutes * kMinute), first && s == 0) + 2 * kMinute;
        }
        if (Chance(0.04)) {
            Error(free);
        }
    }

    // A new distribution per call holds back no spare value, so the result depends on random_
    // alone.
    double Normal() { return std::normal_distribution<double>(0, 1)(random_); }

    /// One session from its start; answers when it ended.
    std::int64_t Session(std::int64_t t, std::int64_t length, bool firstEver) {
        const std::int64_t end = t + length;
        if (firstEver || Chance(0.65)) {
            Event(t, std::string(events::kTrackerInit), {}, true);
        } else {
            Event(t, std::string(events::kReception));
        }
        if (firstEver) {
            // The player is saved once, in the first session, 400 ms in and so ahead of the first
            // game's grants in the sorted list.
            d_.ops.push_back({t + 400, LoginOp{}});
        }
        Event(t + 1500, std::string(events::kBannerShow), {{"position", ""}});
        t += 5000;
        // `end` only decides whether another game begins; the one in progress is played out, so
        // the session may last longer than its drawn length.
        while (t < end) {
            t = Game(t);
        }
        if (Chance(0.05)) {
            Event(t, std::string(events::kRewardError),
                  {{"local-reward:no fill", std::to_string(Between(1, 4))}});
        }
        // One withdrawal per device at most, and only from packets counted as opened. Packets pay
        // 1 to 8, so it takes at least four of them, as three reach 24 at best.
        if (!withdrawn_ && balance_ >= kFirstWithdrawal && Chance(0.3)) {
            d_.ops.push_back({t + 800, WithdrawOp{kFirstWithdrawal}});
            balance_ -= kFirstWithdrawal;
            withdrawn_ = true;
        }
        if (Chance(0.75)) {
            Event(t + 1000, std::string(events::kBackstage));
        }
        return t + 1000;
    }

    /// One game from its start; answers when it ended.
    std::int64_t Game(std::int64_t t) {
        const bool classic = Chance(0.12);
        Event(t, std::string(events::kChooseGame), {{"game", classic ? "0" : "1"}});
        std::int64_t end = t + Between(90'000, 330'000);
        // Each merge is merely an occasion for a packet; RedPacket decides with its own gap and
        // chance.
        for (std::int64_t merge = t + Between(20'000, 60'000); merge < end;
             merge += Between(25'000, 70'000)) {
            RedPacket(merge);
        }
        if (!classic) {
            const bool can = Chance(0.85);
            Event(end, std::string(events::kCanShowReward),
                  {{"canShow", can ? "True" : "False"}, {"numCount", "1"}});
            if (!can && Chance(0.2)) {
                Event(end + 200, std::string(events::kRewardBusyTimeout));
            }
            if (can && Chance(0.45)) {
                Event(end + 2000, "RewardVideo_ReqeustShow");
                Event(end + 2600, std::string(events::kRewardShow),
                      {{"position", std::string(events::kContinuePosition)}});
                // Continuing adds 70 to 150 seconds, with one more merge 30 seconds before the new
                // end. The interstitial below is timed from this moved end.
                end += 30'000 + Between(40'000, 120'000);
                for (std::int64_t merge = end - 30'000; merge < end; merge += 40'000) {
                    RedPacket(merge);
                }
            }
        }
        const bool interstitial = Chance(0.8);
        Event(end + 1000, std::string(events::kCanShowInterstitial),
              {{"canShow", interstitial ? "True" : "False"}, {"numCount", "1"}});
        if (interstitial) {
            Event(end + 1100, "Interstitial_RequestShow");
            if (Chance(0.9)) {
                Event(end + 1800, std::string(events::kInterstitialShow),
                      {{"position", Chance(0.7) ? "GameOver" : "ContinueToGameOver"}});
            }
        } else if (Chance(0.15)) {
            Event(end + 1200, std::string(events::kInterstitialBusyTimeout));
        }
        // The next game begins 20 seconds after this one, later than the interstitial events
        // above.
        return end + 20'000;
    }

    void RedPacket(std::int64_t t) {
        // The gap is tested first, so a merge that comes too soon uses up no random number.
        if (t - lastGrant_ < kGrantGapMs || !Chance(0.5)) {
            return;
        }
        lastGrant_ = t;
        // Both bounds are included, so a packet pays from 1 to 8.
        const Fen amount = Between(kLeastPacket, kMostPacket);
        d_.ops.push_back({t, GrantOp{amount}});
        const bool can = Chance(0.9);
        Event(t + 300, std::string(events::kCanShowReward),
              {{"canShow", can ? "True" : "False"}, {"numCount", "1"}});
        if (!can) {
            if (Chance(0.3)) {
                Event(t + 400, std::string(events::kRewardBusyTimeout));
            }
            return;  // the packet waits for the next check
        }
        Event(t + 1500, "RewardVideo_ReqeustShow");
        Event(t + 2000, std::string(events::kRewardShow), {{"position", "OpenRedPacket"}});
        // The packet opens 33 seconds after the grant, 31 seconds after the video is shown. This
        // op is pushed ahead of events that may carry earlier times, one reason why the list is
        // sorted later.
        d_.ops.push_back({t + 33'000, OpenOp{}});
        balance_ += amount;
        // The gap now counts from the opening, so the next grant comes at least 93 seconds after
        // this one.
        lastGrant_ = t + 33'000;
    }

    void Error(std::int64_t t) {
        double total = 0;
        for (const Condition& c : kConditions) {
            total += c.weight;
        }
        if (Chance(0.2)) {
            // The long tail: a condition that names what only this device met.
            d_.ops.push_back(
                {t, ErrorOp{
                        "HttpRequest failed: http://cash.example/cash/v2 answered 503 (request " +
                            Hex(random_, 8) + ")",
                        "at void redpacket::NetworkManager::Send() (src/redpacket/NetworkManager.cpp:120)"}});
            return;
        }
        // A weighted pick: the weights add up to 72. A draw of 40 leaves 10 after the first weight
        // (30) and -8 after the second (18), so the second condition is taken. The draw does not
        // exceed the total, so the loop finds one by the last entry.
        double pick = Uniform(0, total);
        for (const Condition& c : kConditions) {
            pick -= c.weight;
            if (pick <= 0) {
                d_.ops.push_back({t, ErrorOp{c.text, c.stackTrace}});
                return;
            }
        }
    }

    Device& d_;
    std::mt19937_64 random_;
    const HistoryOptions& options_;
    // One gap before time 0, so the first merge is not held back.
    std::int64_t lastGrant_ = -kGrantGapMs;
    // Life's own tally, kept to plan the withdrawal; the store is not asked while a life is made.
    Fen balance_ = 0;
    bool withdrawn_ = false;
};

/// The devices of the history, each with its first day (not yet lived).
std::vector<Device> Arrivals(const HistoryOptions& options) {
    std::mt19937_64 random(options.seed);
    const std::int64_t lastDay = DayOf(options.endMs);
    // Both ends count: with days = 1 the first day is the last day.
    const std::int64_t firstDay = lastDay - options.days + 1;
    std::vector<Device> devices;
    for (std::int64_t day = firstDay; day <= lastDay; ++day) {
        const double weekend = ((day + 4) % 7 >= 5) ? 1.3 : 1.0;  // 1970-01-01 was a Thursday
        const double mean =
            options.newDevicesPerDay * weekend * std::uniform_real_distribution<double>(0.8, 1.2)(random);
        // A Poisson distribution needs a mean above 0. The floor of 0.1 means that even with no
        // new devices asked for, about one day in ten gets one.
        const auto count = std::poisson_distribution<int>(std::max(mean, 0.1))(random);
        for (int i = 0; i < count; ++i) {
            Device device;
            device.idfa = Hex(random, 16);
            // The installation shares its device's shard, so parallel writers never meet on a row.
            do {
                device.udid = Hex(random, 8) + "-" + Hex(random, 4) + "-4" + Hex(random, 3) + "-a" +
                              Hex(random, 3) + "-" + Hex(random, 12);
            } while (ShardOf(device.udid) != ShardOf(device.idfa));
            device.engineId = Hex(random, 32);
            device.firstDay = day;
            // Set by the day of arrival and kept for life: over 30 days, devices of the first 20
            // days get 1.0.0 and later ones 1.0.1.
            device.version = day - firstDay < options.days * 2 / 3 ? "1.0.0" : "1.0.1";
            devices.push_back(std::move(device));
        }
    }
    return devices;
}

// endMs 0 stands for the current time, so runs with it differ from moment to moment even with one
// seed. At least one writer is needed because devices are assigned by a remainder modulo writers.
HistoryOptions Settled(HistoryOptions options) {
    if (options.endMs == 0) {
        options.endMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    }
    options.days = std::max(options.days, 1);
    options.writers = std::max(options.writers, 1);
    return options;
}

// ---- Writing it ----

std::string Document(const Device& device, const EventOp& event, std::int64_t ms) {
    // ordered_json keeps keys in the order they were added, so the text follows the order written
    // here.
    nlohmann::ordered_json user = {{"identifier", kPackage}, {"idfa", device.idfa}};
    if (event.allUserInfo) {
        user = {{"device", "android"},
                {"deviceModel", "Generated phone"},
                {"operatingSystem", "Android 12"},
                {"version", device.version},
                {"idfa", device.idfa},
                {"internet", "ReachableViaLocalAreaNetwork"},
                {"identifier", kPackage},
                {"udid", device.engineId}};
    }
    user["currentTimeMillis"] = std::to_string(ms);
    // Made an object explicitly: a default json value would be written as null, not {}, for an
    // event without parameters.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) {
        parameters[key] = value;
    }
    return nlohmann::ordered_json{{"eventName", event.name}, {"userInfo", user}, {"parameters", parameters}}
        .dump();
}

struct Counts {
    std::int64_t events = 0, opened = 0, withdrawals = 0, errors = 0;
};

// Carries out one operation inside the caller's transaction. Counts go up by one per operation
// handled here; logins and grants are not counted.
void Write(Records& records, const Device& device, const Op& op, Counts& counts) {
    std::visit(
        [&](const auto& what) {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::same_as<T, EventOp>) {
                const std::string text = Document(device, what, op.ms);
                // The facts are read from the parsed text itself, so they agree with the document
                // stored beside them.
                records.AddEvent(ReadEventFacts(nlohmann::json::parse(text)), op.ms, text);
                ++counts.events;
            } else if constexpr (std::same_as<T, LoginOp>) {
                records.SavePlayer({device.udid, "android", device.idfa, device.version, kPackage, kPackage},
                                   3, op.ms);
            } else if constexpr (std::same_as<T, GrantOp>) {
                records.TouchPlayer(device.udid, op.ms);
                records.GrantPacketIfDue(device.udid, what.amount, op.ms, kGrantGapMs);
            } else if constexpr (std::same_as<T, OpenOp>) {
                records.TouchPlayer(device.udid, op.ms);
                records.OpenWaitingPacket(device.udid, op.ms);
                ++counts.opened;
            } else if constexpr (std::same_as<T, WithdrawOp>) {
                // Taken from the shard, so a device has the same payee on every run.
                const std::size_t payee =
                    static_cast<std::size_t>(ShardOf(device.idfa)) % std::size(kPayeeNames);
                records.TouchPlayer(device.udid, op.ms);
                // The id joins the udid and the time. The number's tail is 100000 plus a remainder
                // below 900000, so it has six digits whatever the time.
                records.WithdrawIfCovered({device.udid + "-" + std::to_string(op.ms), device.udid,
                                           what.amount, kPayeeNames[payee],
                                           device.idfa.substr(0, 6) + "@example.com",
                                           "13800" + std::to_string(100000 + op.ms % 900000), op.ms});
                ++counts.withdrawals;
            } else {
                records.AddErrorReport(
                    {what.condition, what.stackTrace, kPackage, device.version, op.ms,
                     "APPIdentifier:" + std::string(kPackage) + "\nAppVersion:" + device.version +
                         "\nUDID:\nIDFA:" + device.idfa + "\nIMEI:\nTime:\nErrorCondition:" + what.condition +
                         "\nErrorStackTrace" + what.stackTrace + "\n"});
                ++counts.errors;
            }
        },
        op.what);
}

}  // namespace

// Lives are made with the same seed formula as in GenerateHistory but are only counted. Devices
// without any operation count in the mean too, and no devices at all gives 0.
double EventsPerDevice(const HistoryOptions& given) {
    HistoryOptions options = Settled(given);
    options.newDevicesPerDay = 100;  // enough devices for a steady mean
    std::vector<Device> devices = Arrivals(options);
    std::int64_t events = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        Life(devices[i], options.seed * 7919 + i, options).Live();
        events += std::count_if(devices[i].ops.begin(), devices[i].ops.end(),
                                [](const Op& op) { return std::holds_alternative<EventOp>(op.what); });
    }
    return devices.empty() ? 0.0 : static_cast<double>(events) / static_cast<double>(devices.size());
}

HistorySummary GenerateHistory(Store& store, const HistoryOptions& given) {
    const HistoryOptions options = Settled(given);
    std::vector<Device> devices = Arrivals(options);
    std::atomic<std::int64_t> written{0};
    std::mutex mutex;
    // On SQLite many reports go in one transaction (each commit waits for the disk). On
    // PostgreSQL each goes in its own, as the server takes them: the counter rows that every
    // report updates then keep no long chains of old versions, which a transaction's own updates
    // of one row would leave behind until it ends (and the console's reads would wade through).
    const std::size_t perTransaction = std::string_view(store.engine()) == "PostgreSQL" ? 1 : 4000;
    Counts total;
    const auto writer = [&](int w) {
        Counts counts;
        constexpr std::int64_t kBatchOps = 4000;
        // Pointers into `devices` and, in flush, into each device's ops. They hold because neither
        // vector changes size until the batch has been committed.
        std::vector<Device*> batch;
        std::int64_t batchOps = 0;
        const auto flush = [&] {
            Counts made;
            std::vector<std::pair<const Device*, const Op*>> pending;
            const auto commit = [&] {
                // Counts start from zero inside the callback and reach `made` only after
                // store.Write has returned, so a transaction that throws adds nothing.
                const Counts m = store.Write([&](Records& records) {
                    Counts c;
                    for (const auto& [device, op] : pending) {
                        Write(records, *device, *op, c);
                    }
                    return c;
                });
                made.events += m.events;
                made.opened += m.opened;
                made.withdrawals += m.withdrawals;
                made.errors += m.errors;
                pending.clear();
            };
            for (const Device* device : batch) {
                for (const Op& op : device->ops) {
                    pending.emplace_back(device, &op);
                    // Error reports alone, as the server takes them: those of many devices share
                    // their condition's rows.
                    if (pending.size() >= perTransaction || std::holds_alternative<ErrorOp>(op.what)) {
                        // An error report closes the transaction it is in, so its rows are not
                        // held while later operations are written. Operations already pending are
                        // committed with it.
                        commit();
                    }
                }
            }
            if (!pending.empty()) {
                commit();
            }
            counts.events += made.events;
            counts.opened += made.opened;
            counts.withdrawals += made.withdrawals;
            counts.errors += made.errors;
            const std::int64_t now = written += made.events;
            // Reports when this flush crossed a multiple of 200,000: going from 398,000 to 401,000
            // changes the quotient from 1 to 2. The atomic addition gives each flush its own span,
            // so two writers do not report the same crossing.
            if (options.progress && (now / 200'000 != (now - made.events) / 200'000)) {
                // The callback runs under the mutex, so calls from different writers do not
                // overlap.
                std::lock_guard lock(mutex);
                options.progress(now);
            }
            for (Device* device : batch) {
                // Drops the operations just written, so the lives of all devices are not held at
                // once.
                device->ops = {};
            }
            batch.clear();
            batchOps = 0;
        };
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Device& device = devices[i];
            // With 4 writers, shard 6 belongs to writer 2. A device has exactly one writer, which
            // is why its ops can be filled without a lock.
            if (ShardOf(device.idfa) % options.writers != w) {
                continue;
            }
            // `i` counts over all devices, not just this writer's, so a device gets the same seed
            // however many writers there are.
            Life(device, options.seed * 7919 + i, options).Live();
            // std::sort keeps no order among equal times, so operations that depend on each other
            // must differ in their milliseconds.
            std::sort(device.ops.begin(), device.ops.end(),
                      [](const Op& a, const Op& b) { return a.ms < b.ms; });
            batchOps += static_cast<std::int64_t>(device.ops.size());
            batch.push_back(&device);
            // Checked after whole devices, so a batch may run past 4000 operations but does not
            // split a life.
            if (batchOps >= kBatchOps) {
                flush();
            }
        }
        if (!batch.empty()) {
            flush();
        }
        std::lock_guard lock(mutex);
        total.events += counts.events;
        total.opened += counts.opened;
        total.withdrawals += counts.withdrawals;
        total.errors += counts.errors;
    };
    std::vector<std::thread> threads;
    // One slot per writer, each written by its own thread, so no lock is needed. An exception that
    // left a thread's function would end the process.
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(options.writers));
    const auto guarded = [&](int w) {
        try {
            writer(w);
        } catch (...) {
            failures[static_cast<std::size_t>(w)] = std::current_exception();
        }
    };
    for (int w = 1; w < options.writers; ++w) {
        threads.emplace_back(guarded, w);
    }
    // The calling thread is writer 0, so a single writer starts no thread.
    guarded(0);
    // All threads are joined before anything is rethrown, because they use this function's locals.
    // A failure does not stop the other writers, and only the lowest-numbered one's exception
    // reaches the caller.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return {static_cast<std::int64_t>(devices.size()), total.events, total.opened, total.withdrawals,
            total.errors};
}

}  // namespace server
