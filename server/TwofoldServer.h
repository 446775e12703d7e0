#pragma once
// twofold-server: the HTTP face of the cash protocol, the configuration documents, the report
// endpoints and the operator's dashboard. Constructing it opens the database and binds the
// listening socket; Run serves until Stop. Requests are served on a pool of threads.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

#include "server/Settings.h"
#include "server/cash/CashService.h"
#include "server/config/ConfigDocuments.h"
#include "server/reports/ReportService.h"
#include "server/store/Store.h"

namespace server {

/// Milliseconds since 1970 (UTC) from the system clock.
[[nodiscard]] std::int64_t SystemMillis();

/// Whether a peer address is this machine's (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
[[nodiscard]] bool IsLoopbackAddress(const std::string& address);
/// Whether a Host header names this machine (localhost, 127.x.x.x or [::1], any port).
[[nodiscard]] bool IsLoopbackHost(const std::string& host);

/// The HTTP server with a listen queue long enough for many games connecting at once (the
/// library's own queue holds five, and a sixth connection waits a second to retry).
class HttpListener : public httplib::Server {
public:
    /// Widens the queue of the socket bound by bind_to_port; false when it is not bound.
    bool WidenListenQueue();
};

class TwofoldServer {
public:
    /// Throws std::runtime_error (or DatabaseError) with a clear message when the database,
    /// the configuration document or the listen address cannot be used. `log` gets one line
    /// per request (method, path, status, peer: never a body); nullptr keeps it quiet.
    TwofoldServer(const Settings& settings, MillisClock nowMillis = SystemMillis,
                  std::ostream* log = nullptr);
    ~TwofoldServer();
    TwofoldServer(const TwofoldServer&) = delete;
    TwofoldServer& operator=(const TwofoldServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    /// The address the served documents point the game at.
    [[nodiscard]] const std::string& publicUrl() const { return publicUrl_; }

    /// Serves until Stop; false when serving could not start. Returns at once when Stop came
    /// first.
    bool Run();
    /// Stops serving, or keeps Run from starting; callable from any thread, at any time.
    void Stop();

private:
    void Route();
    void RouteCashProtocol();
    void RouteDocuments();
    void RouteReports();
    void RouteDashboard();
    void RouteRefusals();
    /// Runs a handler that answers JSON text, turning its refusals into their status and
    /// {"error": reason}; anything unexpected is a 500 whose cause goes to the log only.
    void AnswerJson(httplib::Response& res, const std::function<std::string()>& handler);
    void Log(const std::string& line);

    MillisClock nowMillis_;
    std::ostream* log_;
    std::mutex logMutex_;
    Store store_;
    ConfigDocuments documents_;
    CashService cash_;
    ReportService reports_;
    HttpListener http_;
    int port_ = 0;
    std::string publicUrl_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> runEntered_{false};
    std::atomic<bool> runLeft_{false};
};

}  // namespace server
