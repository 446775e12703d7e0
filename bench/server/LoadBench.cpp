// twofold-server under load, against the least a server can do: simulated players over loopback
// (a login each, then rounds of an advert check, an open, two event reports, now and then the
// last withdrawal and a withdrawal) against
//   (a) one server on SQLite, (b) one on PostgreSQL, (c) three on PostgreSQL behind nginx,
// each beside a minimal server built in this run that answers every request after one insert,
// on the same engine with the same disk syncs (three of them behind the same nginx for (c)).
// It prints requests per second and p50/p99 latency of both, and their ratios, and checks that
// every balance adds up. Then (slow) the logins' p99 beside 500 dripping and 500 idle
// connections.
//   server_load_bench [--seconds S] [--rounds N] [--clients N] [--threads N] [--players N] [--only
//   a|b|c|slow]
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"
#include "server/store/Store.h"
#include "support/ChildProcess.h"
#include "support/PostgresCluster.h"
#include "support/RawConnection.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The defaults put 256 / 32 = 8 players on each connection. An empty `only` runs all four parts.
struct Options {
    double seconds = 5;
    int rounds = 3;
    int clients = 32;
    int threads = 32;  ///< twofold-server's threads, shared out among the servers of a run
    int players = 256;
    std::string only;
};

// ---- Processes ----

/// CPU seconds (user and system) a process has used so far.
double CpuSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command's name stands in parentheses and may itself hold spaces or a ')', so the search
    // is for the last one. The 2 skips ") ", and the first field read is then the state.
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command's name
    std::string field;
    double ticks = 0;
    // Fields are numbered as in proc(5), where the state is the third. The 14th and 15th are user
    // and system time, in clock ticks.
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stod(field);
        }
    }
    // At 100 ticks a second, 250 ticks come to 2.5 seconds.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// CPU seconds used so far by a process and its children now running (a postmaster's backends).
double CpuSecondsWithChildren(int parent) {
    // Starts from the parent's own time, then adds each process in /proc whose parent it is. Only
    // direct children count, not their children in turn.
    double seconds = CpuSeconds(parent);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the entries named by digits alone are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        // A process may end between the listing and the read, which leaves nothing to parse. It is
        // passed over and the scan goes on.
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        int ppid = 0;
        // The parent's pid is the field right after the state.
        if (fields >> state >> ppid && ppid == parent) {
            seconds += CpuSeconds(std::stoi(name));
        }
    }
    return seconds;
}

/// A server executable in a process of its own, with its port from its port file.
class Served {
public:
    // Starts the executable and returns once it has written its port, so a Served that exists can
    // be connected to by number. Throws if the process ends or the wait runs out first.
    Served(const std::string& executable, std::vector<std::string> args,
           const std::filesystem::path& portFile) {
        // The executable goes in front because the list is the whole command line, program first.
        // The caller passes only the options that are its own.
        args.insert(args.begin(), {executable, "--port-file", portFile.string()});
        process_ = std::make_unique<support::ChildProcess>(args);
        // At most 3000 tries 10 ms apart, about 30 seconds. The loop also ends as soon as the
        // process is gone, so a server that fails at startup is reported at once.
        for (int i = 0; i < 3000 && port_ == 0 && process_->Running(); ++i) {
            std::ifstream in(portFile);
            // A file that is missing or still empty fails the read. The port is put back to 0,
            // which is what keeps the loop going and marks "not started" below.
            if (!(in >> port_)) {
                port_ = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (port_ == 0) {
            throw std::runtime_error(executable + " did not start: " + process_->ErrorSoFar());
        }
    }
    // The process lives as long as the object, and copying is deleted so that only one object
    // stops it.
    ~Served() { process_->Stop(); }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] double cpuSeconds() const { return CpuSeconds(process_->pid()); }

private:
    std::unique_ptr<support::ChildProcess> process_;
    int port_ = 0;
};

/// Runs a script of scripts/; throws with what it said when it fails.
void Script(std::vector<std::string> args) {
    // The first argument comes in as a bare script name and is turned into its full path, so the
    // list must not be empty.
    args.front() = std::string(TWOFOLD_SCRIPTS_DIR) + "/" + args.front();
    support::ChildProcess script(args);
    const support::ChildRun& run = script.Wait(std::chrono::seconds(60));
    // A status other than 0 counts as failure, and the script's error output becomes the
    // exception's text.
    if (run.status != 0) {
        throw std::runtime_error(run.err);
    }
}

/// A loopback port that was free a moment ago.
int FreePort() {
    // Binds to port 0, which lets the system choose, and reads the choice back with getsockname.
    // The socket is closed before returning because nginx has to bind that number itself.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    ::close(probe);
    if (!bound) {
        throw std::runtime_error("no free loopback port");
    }
    // The port comes back in network byte order.
    return ntohs(address.sin_port);
}

/// nginx in front of the servers (scripts/front), stopped with the object.
class Front {
public:
    // The script gets the directory for nginx, the port to listen on, then one port for each
    // server behind it. The start is complete, or has thrown, when the constructor ends.
    explicit Front(const std::vector<int>& servers) : dir_("front"), port_(FreePort()) {
        std::vector<std::string> args = {"front", "start", (dir_ / "nginx").string(), std::to_string(port_)};
        for (const int server : servers) {
            args.push_back(std::to_string(server));
        }
        Script(args);
    }
    // Members are destroyed after this body, so the directory that the stop script is given still
    // exists while it runs. An exception leaving a destructor would end the whole program, so a
    // failed stop is ignored.
    ~Front() {
        try {
            Script({"front", "stop", (dir_ / "nginx").string()});
        } catch (const std::exception&) {
        }
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;
    [[nodiscard]] int port() const { return port_; }

private:
    support::TempDir dir_;
    int port_;
};

// ---- The players ----

struct Figures {
    double serverCpuMs = 0;    ///< the servers' CPU per request
    double databaseCpuMs = 0;  ///< PostgreSQL's CPU per request
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    long requests = 0;
    long failures = 0;
    // Stays true for the minimal server, whose balances are not checked.
    bool balancesAddUp = true;
    std::string balanceNote;
};

// A request body is the JSON text followed by four zero bytes. The event in Play and the logins of
// the slow run are built by hand to the same shape.
std::string Body(const json& fields) {
    return fields.dump() + std::string(4, '\0');
}

// Rounds instead of cutting off: 0.29 yuan times 100 is 28.999... in a double, which a plain cast
// would make 28 fen. Anything that is not a number gives -1.
server::Fen FenOf(const json& yuan) {
    return yuan.is_number() ? static_cast<server::Fen>(std::llround(yuan.get<double>() * server::kFenPerYuan))
                            : -1;
}

/// Plays `options.players` players over `options.clients` kept-alive connections to `port` for
/// `options.seconds`; every answer's latency is kept. With `ledger`, each player's last balance
/// answered is compared with a login at the end.
Figures Play(int port, const Options& options, const std::string& run, bool ledger) {
    // Whole division, so 100 players over 32 connections are 3 on each and 96 in all. With fewer
    // players than connections, each connection still gets one.
    const int perClient = std::max(1, options.players / options.clients);
    // One list for each client thread, all made before the threads start, so latencies are
    // recorded without a lock and the references to them stay valid.
    std::vector<std::vector<float>> latencies(static_cast<std::size_t>(options.clients));
    std::atomic<long> failures{0};
    std::atomic<long> mismatches{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(options.seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        // `c` is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because every thread is joined before Play returns.
        clients.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            // Sends small requests at once instead of letting TCP hold them back to be joined,
            // which would show up as latency.
            http.set_tcp_nodelay(true);
            http.set_keep_alive(true);
            http.set_read_timeout(std::chrono::seconds(10));
            std::vector<float>& mine = latencies[static_cast<std::size_t>(c)];
            // Sends one request and returns the parsed answer. The clock stops before parsing, so
            // only the round trip is measured.
            const auto call = [&](const std::string& udid, const std::string& path, const std::string& body) {
                const httplib::Headers headers = {{"deviceudid", udid}, {"gamePackage", "com.twofold.game"}};
                const auto sent = Clock::now();
                httplib::Result answer = http.Post(path.c_str(), headers, body, "");
                // Recorded before the outcome is looked at, so failed requests count among the
                // requests and in the percentiles too.
                mine.push_back(std::chrono::duration<float, std::milli>(Clock::now() - sent).count());
                // No answer at all or a 5xx is a failure; a 4xx is not, and its body is parsed
                // like any other.
                if (!answer || answer->status >= 500) {
                    ++failures;
                    return json();
                }
                // With exceptions off, a body that is not JSON gives a discarded value. Like the
                // null returned above, it contains no key, so the callers below keep the balance
                // they had.
                return json::parse(answer->body, nullptr, false);
            };
            // `told` is the balance in the last answer that carried one, and is what the ledger
            // check expects at the end.
            struct Player {
                std::string udid;
                server::Fen told = 0;
            };
            std::vector<Player> players;
            // The name is made of run, connection and player, such as "twofold_0-3-5", so no two
            // players of a run share a device. These logins are timed like the other requests.
            for (int p = 0; p < perClient; ++p) {
                players.push_back({run + "-" + std::to_string(c) + "-" + std::to_string(p)});
                call(players.back().udid, "/login",
                     Body({{"deviceudid", players.back().udid}, {"device", "android"}}));
            }
            // This body and the withdrawal's are the same for every player, so they are built
            // once, outside the rounds.
            const std::string event =
                std::string(R"({"eventName":"Merge","userInfo":{},"parameters":{}})") + std::string(4, '\0');
            const std::string withdrawal = Body({{"cashNum", 1},
                                                 {"aliPayAccount", "player@example.com"},
                                                 {"phoneNumber", "13800138000"},
                                                 {"realName", "张三"}});
            // The deadline is looked at only between rounds. A round once begun is finished for
            // every player of the connection, so a run lasts somewhat longer than asked.
            for (int round = 0; Clock::now() < deadline; ++round) {
                for (Player& player : players) {
                    call(player.udid, "/look/ad/v2", Body({{"currentPassedID", -1}}));
                    const json opened = call(player.udid, "/cash/v2", Body(json::object()));
                    if (opened.contains("sumCash")) {
                        player.told = FenOf(opened["sumCash"]);
                    }
                    call(player.udid, "/event", event);
                    call(player.udid, "/event", event);
                    // Falls on rounds 9, 19, 29 and so on, counted from 0.
                    if (round % 10 == 9) {
                        call(player.udid, "/cash/record/v2", Body(json::object()));
                    }
                    // First falls on round 24, when the player has asked to open 25 times, then
                    // every 25 rounds. Where both fall together, as on round 49, the record is
                    // asked for before the withdrawal changes it.
                    if (round % 25 == 24) {
                        const json withdrawn = call(player.udid, "/cash/trigger/v2", withdrawal);
                        // An answer without this field leaves `told` as the last opening set it.
                        if (withdrawn.contains("surplusCash")) {
                            player.told = FenOf(withdrawn["surplusCash"]);
                        }
                    }
                }
            }
            // Each player is driven by this one thread, one request after another, so the last
            // balance answered must be the one a new login shows. This runs past the deadline, and
            // its logins are counted and timed as well.
            if (ledger) {
                for (const Player& player : players) {
                    const json login = call(player.udid, "/login", Body({{"deviceudid", player.udid}}));
                    if (FenOf(login["sumCash"]) != player.told) {
                        ++mismatches;
                    }
                }
            }
        });
    }
    for (std::thread& client : clients) {
        // The lists of latencies may be read only once all their writers have ended.
        client.join();
    }
    // Taken after the join, so the time covers the overrun and the closing logins, whose requests
    // are in the count it divides.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<float> all;
    for (const auto& mine : latencies) {
        all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.requests = static_cast<long>(all.size());
    figures.failures = failures;
    figures.requestsPerSecond = static_cast<double>(all.size()) / elapsed;
    // With 1000 latencies these are the entries at 500 and 990. The indexes stay below the size
    // for any list that is not empty.
    if (!all.empty()) {
        figures.p50Ms = all[all.size() / 2];
        figures.p99Ms = all[all.size() * 99 / 100];
    }
    if (ledger && mismatches > 0) {
        figures.balancesAddUp = false;
        figures.balanceNote =
            std::to_string(mismatches.load()) + " players' balances differ from their answers";
    }
    return figures;
}

/// The database's own account: what was opened, less what was withdrawn, is what is held.
void CheckTotals(const std::string& database, Figures& figures) {
    // Opens the database through a store of its own, so the sums are read from what was stored and
    // not from what the server answered.
    const server::DashboardTotals totals =
        server::OpenStore(database, 1)->Read([](server::Records& records) { return records.Totals(); });
    // Amounts are whole fen, so the comparison is exact: 500 opened and 120 withdrawn must leave
    // 380 held.
    if (totals.openedFen - totals.withdrawnFen != totals.balancesFen) {
        figures.balancesAddUp = false;
        figures.balanceNote += " opened " + std::to_string(totals.openedFen) + " - withdrawn " +
                               std::to_string(totals.withdrawnFen) + " != held " +
                               std::to_string(totals.balancesFen);
    }
    // Added whether or not the sums agree, so the report shows how much opening and withdrawing
    // stood behind the check.
    figures.balanceNote += (figures.balanceNote.empty() ? "" : "; ") + std::to_string(totals.packetsOpened) +
                           " red packets opened, " + std::to_string(totals.withdrawals) + " withdrawals";
}

// ---- Report ----

void Print(const char* label, const char* who, const Figures& f) {
    std::printf(
        "%-42s %-9s %8.0f req/s  p50 %6.2f ms  p99 %7.2f ms  CPU a request: server %.3f ms, database "
        "%.3f ms  (%ld requests, %ld failed)\n",
        label, who, f.requestsPerSecond, f.p50Ms, f.p99Ms, f.serverCpuMs, f.databaseCpuMs, f.requests,
        f.failures);
}

// Sorts its own copy. The list must not be empty; an even count gives the upper of the two middle
// values, so 0.8, 0.9, 1.0, 1.1 yields 1.0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Entry i of both lists comes from the same round, so both lists must be equally long and not
// empty. Ratios are taken round by round and only then reduced to a median, which keeps a slow
// spell of the machine within its own round.
void Summarize(const char* label, const std::vector<Figures>& twofold, const std::vector<Figures>& minimal) {
    std::vector<double> ratios;
    std::vector<double> p50s;
    std::vector<double> p99s;
    bool addUp = true;
    for (std::size_t i = 0; i < twofold.size(); ++i) {
        ratios.push_back(twofold[i].requestsPerSecond / minimal[i].requestsPerSecond);
        p50s.push_back(twofold[i].p50Ms / minimal[i].p50Ms);
        p99s.push_back(twofold[i].p99Ms / minimal[i].p99Ms);
        // One round that does not add up marks the whole comparison, while the note printed is
        // that of the last round.
        addUp = addUp && twofold[i].balancesAddUp;
    }
    const double ratio = Median(ratios);
    std::printf(
        "%s: ratio twofold / minimal (median of %zu rounds): %.2f req/s (goal >= 0.90: %s), p50 %.2f, "
        "p99 %.2f; balances %s (%s)\n\n",
        label, ratios.size(), ratio, ratio >= 0.9 ? "met" : "NOT met", Median(p50s), Median(p99s),
        addUp ? "add up" : "DO NOT add up", twofold.back().balanceNote.c_str());
    // Output to a file or pipe is buffered, so this shows a finished comparison before the next
    // long one starts.
    std::fflush(stdout);
}

// Port 0 lets the system choose, and Served learns the choice from the port file. The withdrawal
// threshold of 1 equals the `cashNum` that Play asks for.
std::vector<std::string> TwofoldArgs(const std::string& database, int threads) {
    return {"--listen",
            "127.0.0.1:0",
            "--db",
            database,
            "--grant-interval",
            "0",
            "--grant-chance",
            "60",
            "--threads",
            std::to_string(threads),
            "--withdraw-threshold",
            "1",
            "--front",
            "127.0.0.1",
            "--config",
            std::string(TWOFOLD_ASSETS_DIR) + "/Configs/GameConfig/GameConfig.json"};
}

/// One configuration: `count` twofold-servers (or minimal servers) on `database`, behind a
/// front when there are several.
Figures Measure(bool twofold, const std::string& database, int count, int postmaster, const Options& options,
                const std::string& run) {
    // Destruction runs backwards: the front stops first, then the servers, and last goes the
    // directory with their port files.
    support::TempDir files("load");
    std::vector<std::unique_ptr<Served>> servers;
    std::vector<int> ports;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path portFile = files / ("port" + std::to_string(i));
        // The threads are shared out, with at least 4 for each server: 32 over three servers are
        // 10 each. A minimal server gets a thread for every client, however many servers there
        // are.
        servers.push_back(
            twofold
                ? std::make_unique<Served>(
                      TWOFOLD_SERVER, TwofoldArgs(database, std::max(4, options.threads / count)), portFile)
                : std::make_unique<Served>(MINIMAL_SERVER,
                                           std::vector<std::string>{"--db", database, "--threads",
                                                                    std::to_string(options.clients)},
                                           portFile));
        ports.push_back(servers.back()->port());
    }
    std::unique_ptr<Front> front;
    // A single server is played against directly, with no nginx in between.
    if (count > 1) {
        front = std::make_unique<Front>(ports);
    }
    const auto serversCpu = [&] {
        double seconds = 0;
        for (const auto& server : servers) {
            seconds += server->cpuSeconds();
        }
        return seconds;
    };
    // Read once everything is up, so the cost of starting is left out of the CPU per request.
    const double serverBefore = serversCpu();
    // A postmaster of 0 means SQLite, which has no process of its own; its work is part of the
    // server's CPU.
    const double databaseBefore = postmaster > 0 ? CpuSecondsWithChildren(postmaster) : 0;
    // The run's name becomes the prefix of the players' names. The ledger check is on for
    // twofold-server only.
    Figures figures = Play(front ? front->port() : ports.front(), options, run, twofold);
    // Turns seconds in all into milliseconds a request: 2 s over 10,000 requests are 0.2 ms. The
    // floor of 1 avoids a division by zero when nothing was sent.
    const double perRequest = 1000.0 / static_cast<double>(std::max(1L, figures.requests));
    figures.serverCpuMs = (serversCpu() - serverBefore) * perRequest;
    if (postmaster > 0) {
        figures.databaseCpuMs = (CpuSecondsWithChildren(postmaster) - databaseBefore) * perRequest;
    }
    // Comes after both CPU readings, so the queries of the check are not charged to the run.
    if (twofold) {
        CheckTotals(database, figures);
    }
    return figures;
}

// ---- Slow clients ----

void MeasureSlowClients() {
    // Must come before the server starts, because a child process inherits the limit and both ends
    // hold a thousand sockets.
    server::RaiseOpenFileLimit();
    support::TempDir dir("slow");
    // Deadlines longer than the measurement: every slow connection is held all the while.
    std::vector<std::string> args = TwofoldArgs((dir / "slow.sqlite").string(), 16);
    args.insert(args.end(), {"--header-timeout", "120", "--idle-timeout", "120"});
    Served server(TWOFOLD_SERVER, args, dir / "port");
    std::vector<std::unique_ptr<support::RawConnection>> slow;
    // The second argument runs from 2 to 41 and repeats, so each value is shared by 25
    // connections.
    for (int i = 0; i < 1000; ++i) {
        slow.push_back(std::make_unique<support::RawConnection>(server.port(), 2 + i % 40));
    }
    // The first 500 begin a request but leave out the blank line that ends its headers. The other
    // 500 send nothing and stay idle.
    for (int i = 0; i < 500; ++i) {
        slow[static_cast<std::size_t>(i)]->Send("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    std::atomic<bool> done{false};
    // Adds one byte to each unfinished header about four times a second, so these connections keep
    // sending while their requests stay incomplete.
    std::thread drip([&] {
        while (!done) {
            for (int i = 0; i < 500; ++i) {
                slow[static_cast<std::size_t>(i)]->Send("x");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    std::vector<double> ms;
    long failed = 0;
    // One login at a time, each on a new connection, so every latency includes connecting.
    for (int i = 0; i < 1000; ++i) {
        httplib::Client game("127.0.0.1", server.port());
        const auto sent = Clock::now();
        // The length is given because a string made from the bare literal would stop at its first
        // zero byte. The body is "{}" and four zeros, 6 bytes.
        const httplib::Result answer = game.Post("/login", {{"deviceudid", "slow-" + std::to_string(i)}},
                                                 std::string("{}\0\0\0\0", 6), "");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        // Stricter than Play: anything but a 200 counts as failed.
        failed += answer && answer->status == 200 ? 0 : 1;
    }
    // The drip thread sees this after its current pass and sleep. It must have ended before the
    // connections it writes to are examined below.
    done = true;
    drip.join();
    // Shows whether the load was really there: far fewer than 1000 still held would mean the
    // logins ran beside less than the report says.
    int held = 0;
    for (const auto& connection : slow) {
        held += connection->Closed() ? 0 : 1;
    }
    std::sort(ms.begin(), ms.end());
    // Entry 990 of 1000, so nine logins come after it in the sorted list.
    const double p99 = ms[ms.size() * 99 / 100];
    std::printf(
        "(slow) logins, a new connection each, beside 500 dripping and 500 idle connections (%d still "
        "held):\n"
        "       %zu logins, %ld failed, p50 %.2f ms, p99 %.2f ms (goal < 200 ms: %s), slowest %.2f ms\n",
        held, ms.size(), failed, ms[ms.size() / 2], p99, p99 < 200 ? "met" : "NOT met", ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Options come in pairs, and the bound keeps the value's index within argv. A last option
    // without a value is not read.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--seconds") {
            options.seconds = std::stod(value);
        } else if (option == "--rounds") {
            options.rounds = std::max(1, std::stoi(value));
        } else if (option == "--threads") {
            options.threads = std::max(1, std::stoi(value));
        } else if (option == "--clients") {
            options.clients = std::stoi(value);
        } else if (option == "--players") {
            options.players = std::stoi(value);
        } else if (option == "--only") {
            options.only = value;
        } else {
            std::fprintf(stderr,
                         "usage: server_load_bench [--seconds S] [--rounds N] [--clients N] [--players N] "
                         "[--only a|b|c|slow]\n");
            return 2;
        }
    }
    server::RaiseOpenFileLimit();
    const auto wanted = [&](const char* name) { return options.only.empty() || options.only == name; };
    std::printf(
        "%d players over %d kept-alive connections, %.0f s a run, %d rounds; each server has a thread "
        "(and a database connection) for each connection\n\n",
        options.players, options.clients, options.seconds, options.rounds);
    // Rounds alternate which server goes first, so a machine growing busier favours neither.
    const auto compare = [&](const char* label,
                             const std::function<std::string(const std::string&)>& database, int count,
                             int postmaster) {
        std::vector<Figures> twofold;
        std::vector<Figures> minimal;
        for (int round = 0; round < options.rounds; ++round) {
            const std::string suffix = std::to_string(round);
            // Round 0 runs minimal first, round 1 twofold first, and so on.
            for (const bool isMinimal : {round % 2 == 0, round % 2 != 0}) {
                auto& into = isMinimal ? minimal : twofold;
                // Each run has a name of its own, such as "minimal_0", and through it a database
                // of its own, so no run meets the rows of an earlier one.
                const std::string name = (isMinimal ? "minimal_" : "twofold_") + suffix;
                into.push_back(Measure(!isMinimal, database(name), count, postmaster, options, name));
                Print(label, isMinimal ? "minimal" : "twofold", into.back());
            }
        }
        Summarize(label, twofold, minimal);
    };
    try {
        if (wanted("a")) {
            support::TempDir dir("load-sqlite");
            compare(
                "(a) one server, SQLite",
                [&](const std::string& name) { return (dir / (name + ".sqlite")).string(); }, 1, 0);
        }
        // (b) and (c) share one cluster, which is started only if at least one of them is wanted.
        if (wanted("b") || wanted("c")) {
            support::PostgresCluster cluster(/*durable=*/true);
            int databases = 0;
            // The counter goes on from (b) to (c), whose runs otherwise have the same names. With
            // three rounds, (b) uses numbers 1 to 6 and (c) starts with "minimal_0_7".
            const auto created = [&](const std::string& name) {
                return cluster.CreateDatabase(name + "_" + std::to_string(++databases));
            };
            if (wanted("b")) {
                compare("(b) one server, PostgreSQL", created, 1, cluster.postmasterPid());
            }
            if (wanted("c")) {
                compare("(c) three servers, PostgreSQL, nginx in front", created, 3, cluster.postmasterPid());
            }
        }
        if (wanted("slow")) {
            MeasureSlowClients();
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "server_load_bench: %s\n", failure.what());
        return 1;
    }
    // Reached whenever the wanted parts ran to their end. A missed goal or a balance that does not
    // add up is printed but does not change the exit status.
    return 0;
}
