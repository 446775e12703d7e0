#pragma once
// twofold-server: the HTTP face of the cash protocol, the configuration documents, the report
// endpoints and the operator's dashboard. Constructing it opens the database and binds the
// listening socket; Run serves until Stop.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "server/BufferedLog.h"
#include "server/Settings.h"
#include "server/cash/CashService.h"
#include "server/config/ConfigDocuments.h"
#include "server/dashboard/OperatorAccess.h"
#include "server/http/HttpServer.h"
#include "server/http/Router.h"
#include "server/reports/ReportService.h"
#include "server/store/Store.h"

namespace server {

/// Milliseconds since 1970 (UTC) from the system clock.
[[nodiscard]] std::int64_t SystemMillis();

/// Whether a peer address is this machine's (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
[[nodiscard]] bool IsLoopbackAddress(const std::string& address);
/// Whether a Host header names this machine (localhost, 127.x.x.x or [::1], any port).
[[nodiscard]] bool IsLoopbackHost(const std::string& host);

class TwofoldServer {
public:
    /// Throws std::runtime_error (or DatabaseError) with a clear message when the database,
    /// the configuration document or the listen address cannot be used. `log` gets one line
    /// per request (method, path, status, peer: never a body), written out in batches;
    /// nullptr keeps it quiet.
    TwofoldServer(const Settings& settings, MillisClock nowMillis = SystemMillis,
                  std::ostream* log = nullptr);
    ~TwofoldServer();
    TwofoldServer(const TwofoldServer&) = delete;
    TwofoldServer& operator=(const TwofoldServer&) = delete;

    [[nodiscard]] int port() const { return http_->port(); }
    /// The address the served documents point the game at.
    [[nodiscard]] const std::string& publicUrl() const { return publicUrl_; }
    [[nodiscard]] Store& store() { return *store_; }
    /// The operator's token for changes on the console (--admin-token, or this start's own).
    [[nodiscard]] const std::string& operatorToken() const { return operatorToken_; }
    /// The routes, for a part of the server that serves more paths.
    [[nodiscard]] Router& router() { return router_; }

    /// Serves until Stop; returns at once when Stop came first.
    void Run();
    /// Ends Run: no new requests, running ones finish. Callable from any thread, at any time.
    void Stop();

private:
    void RouteCashProtocol();
    void RouteDocuments();
    void RouteReports();
    /// Runs a handler that answers JSON text, turning its refusals into their status and
    /// {"error": reason}; anything unexpected is a 500 whose cause goes to the log only.
    void AnswerJson(HttpResponse& res, const std::function<std::string()>& handler);
    void Log(const std::string& line);

    Settings settings_;
    MillisClock nowMillis_;
    BufferedLog log_;
    std::unique_ptr<Store> store_;
    std::string operatorToken_;
    OperatorAccess access_;
    ConfigDocuments documents_;
    CashService cash_;
    ReportService reports_;
    Router router_;
    std::unique_ptr<HttpServer> http_;
    std::string publicUrl_;
};

}  // namespace server
