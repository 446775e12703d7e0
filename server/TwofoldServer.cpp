/*
 * Wires the HTTP routes to the services that answer them and governs the server's lifetime. The
 * constructor opens the store, registers the routes on router_ and only then creates the
 * HttpServer, whose callbacks hand requests to that router. The JSON handlers registered here run
 * inside AnswerJson, which turns the returned text or a thrown exception into the response. The
 * services share one store and one clock. Run and Stop both go through http_, which exists once
 * construction has succeeded.
 */
#include "server/TwofoldServer.h"

// Sections: addresses, answers, routes (cash protocol, documents, reports; the console has its
// own: DashboardRoutes.h), life.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

#include "server/HttpError.h"
#include "server/cash/CashRequests.h"
#include "server/dashboard/DashboardRoutes.h"
#include "server/dashboard/PageFrame.h"
#include "server/play/PlayFiles.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kMaxIdempotencyKey = 128;  // a v4 uuid is 36

// A seed given in the settings, 0 included, makes the draws repeatable; without one each start
// draws its own.
std::uint64_t SeedOf(const Settings& settings) {
    return settings.seed ? *settings.seed : std::random_device{}();
}

std::string ErrorBody(const std::string& reason) {
    // The replace handler swaps invalid UTF-8 in the reason for U+FFFD. The default handler would
    // throw, and AnswerJson calls this from its catch blocks, where nothing would catch it.
    return nlohmann::json{{"error", reason}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HostWithoutPort(const std::string& host) {
    if (host.starts_with('[')) {
        const std::size_t end = host.find(']');
        return end == std::string::npos ? host : host.substr(1, end - 1);
    }
    return host.substr(0, host.find(':'));
}

}  // namespace

// ---- Addresses ----

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsLoopbackAddress(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) {
        return false;
    }
    if (IN6_IS_ADDR_LOOPBACK(&v6)) {
        return true;
    }
    // A mapped address carries its IPv4 part in bytes 12 to 15, so byte 12 is the first octet.
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

// No name is looked up: only the exact word localhost or a literal address matches. An empty host
// counts as this machine too.
bool IsLoopbackHost(const std::string& host) {
    const std::string name = HostWithoutPort(host);
    return host.empty() || name == "localhost" || IsLoopbackAddress(name);
}

// ---- Life ----

TwofoldServer::TwofoldServer(const Settings& settings, MillisClock nowMillis, std::ostream* log)
    : settings_(settings),
      nowMillis_(std::move(nowMillis)),
      log_(log),
      store_(OpenStore(settings.database, settings.http.workerThreads)),
      operatorToken_(settings.adminToken.empty() ? OperatorAccess::NewToken() : settings.adminToken),
      access_(operatorToken_),
      documents_(*store_, settings.configDocument, settings.configGiven, settings.policy.withdrawalThreshold,
                 nowMillis_),
      cash_(*store_, settings.policy, nowMillis_, SeedOf(settings)),
      reports_(*store_, nowMillis_) {
    // The members are initialised in the order the header declares them, which matters here:
    // store_ comes before the services that take it, operatorToken_ before access_, and nowMillis_
    // before its users, since the parameter has been moved from.
    RouteCashProtocol();
    RouteDocuments();
    RouteReports();
    RouteDashboard(router_, {*store_, settings_, documents_, access_, nowMillis_,
                             [this](const std::string& line) { Log(line); }, publicUrl_});
    if (!settings.playFolder.empty()) {
        // Checked before the HttpServer is created, so a wrong folder ends the start without a
        // listening socket.
        if (!std::filesystem::is_regular_file(settings.playFolder / "index.html")) {
            throw std::runtime_error("The browser build is not in " + settings.playFolder.string() +
                                     " (no index.html there; scripts/web builds it into build-web/play)");
        }
        RoutePlayFiles(router_, settings.playFolder);
    }
    AllowOrigins(router_, settings.allowedOrigins);
    // Every refusal answers JSON as well.
    router_.SetRefusal([](const HttpRequest&, HttpResponse& res, const std::string& reason) {
        res.SetContent(ErrorBody(reason), kJson);
    });
    // The callbacks capture this, so the object must stay at its address while http_ lives;
    // copying is deleted in the header.
    http_ = std::make_unique<HttpServer>(
        settings.host, settings.port, settings.http, [this](HttpRequest& req) { return router_.Handle(req); },
        [this](int status, const std::string& reason) {
            // The cause of a 5xx goes to the log and the client gets a fixed text; below 500 the
            // client gets the reason itself.
            if (status >= 500) {
                Log("failure: " + reason);
            }
            HttpResponse res;
            res.status = status;
            res.SetContent(ErrorBody(status >= 500 ? "the server failed; nothing was changed" : reason),
                           kJson);
            return res;
        },
        [this](const HttpRequest& req, const HttpResponse& res) {
            Log(req.method + " " + req.path + " " + std::to_string(res.status) + " " + req.remoteAddress);
        });
    // Has to follow the HttpServer's creation: with port 0 the real port is known only once the
    // socket is bound. The documents are then pointed at the finished address.
    publicUrl_ = PublicUrl(settings, http_->port());
    documents_.PointAt(publicUrl_);
}

TwofoldServer::~TwofoldServer() {
    // http_ cannot be null here, because a constructor that throws never leads to this destructor.
    // Being declared after router_ and the services, http_ is also destroyed before them.
    Stop();
}

void TwofoldServer::Run() {
    http_->Run();
}

void TwofoldServer::Stop() {
    http_->Stop();
}

// ---- Answers ----

void TwofoldServer::AnswerJson(HttpResponse& res, const std::function<std::string()>& handler) {
    // The handler runs before the response is touched, so one that throws leaves no half-made
    // answer. HttpError is caught first to let its own status and reason through; other standard
    // exceptions become the 500.
    try {
        res.SetContent(handler(), kJson);
        res.status = 200;
    } catch (const HttpError& refused) {
        res.status = refused.status();
        res.SetContent(ErrorBody(refused.what()), kJson);
    } catch (const std::exception& fault) {
        Log(std::string("failure: ") + fault.what());
        res.status = 500;
        res.SetContent(ErrorBody("the server failed; nothing was changed"), kJson);
    }
}

void TwofoldServer::Log(const std::string& line) {
    // Stamped from nowMillis_, the clock the services use, so a clock passed in by the caller also
    // governs the log.
    log_.Write("[" + FormatUtcMinute(nowMillis_()) + "] " + line);
}

// ---- Routes ----

void TwofoldServer::RouteCashProtocol() {
    // The cash protocol. The game joins its base address and the path with "/", so a base
    // that ends in "/" asks for "//login": the router takes a run of leading slashes as one.
    using CashHandler = std::function<Answer(const HttpRequest&, const nlohmann::json& body)>;
    // Each cash handler takes the device from this header. The deviceudid field in a login body is
    // read separately, into the LoginRequest.
    const auto udid = [](const HttpRequest& req) { return req.Header("deviceudid"); };
    const std::vector<std::pair<const char*, CashHandler>> cashRoutes = {
        {"login",
         [this, udid](const HttpRequest& req, const nlohmann::json& body) {
             return cash_.Login(ReadLogin(body), udid(req), req.Header("gamePackage"));
         }},
        {"look/ad/v2",
         [this, udid](const HttpRequest& req, const nlohmann::json& body) {
             // Read only for its check: the value is dropped, but one that is not a 32-bit whole
             // number refuses the request. A missing field passes.
             static_cast<void>(ReadIntField(body, "currentPassedID"));
             return cash_.LookAd(udid(req));
         }},
        {"cash/v2",
         [this, udid](const HttpRequest& req, const nlohmann::json&) { return cash_.Open(udid(req)); }},
        {"cash/trigger/v2",
         [this, udid](const HttpRequest& req, const nlohmann::json& body) {
             const std::string key = req.Header("Idempotency-Key");
             // Checked before Withdraw is called, so an overlong key refuses the request with no
             // withdrawal attempted: 128 characters pass, 129 do not.
             if (key.size() > kMaxIdempotencyKey) {
                 throw HttpError(400, "the Idempotency-Key is longer than " +
                                          std::to_string(kMaxIdempotencyKey) + " characters");
             }
             return cash_.Withdraw(udid(req), ReadCashTrigger(body), key);
         }},
        {"cash/record/v2", [this, udid](const HttpRequest& req,
                                        const nlohmann::json&) { return cash_.LastWithdrawal(udid(req)); }},
        {"game/pass/v2",
         [this, udid](const HttpRequest& req, const nlohmann::json& body) {
             return cash_.PassLevel(udid(req), ReadIntField(body, "passedID"));
         }},
        {"turntable/trigger/v2",
         [this, udid](const HttpRequest& req, const nlohmann::json&) {
             return cash_.SpinTurntable(udid(req));
         }},
    };
    for (const auto& [path, handler] : cashRoutes) {
        // The handler is copied into the route because cashRoutes is gone once this function
        // returns. The table's paths have no leading slash, so it is added here.
        router_.Post(std::string("/") + path,
                     [this, handler = handler](const HttpRequest& req, HttpResponse& res) {
                         // The body is parsed inside AnswerJson, so a malformed one is answered as
                         // a JSON refusal. This holds for routes that ignore the body as well:
                         // they still need a framed JSON object.
                         AnswerJson(res, [&] { return handler(req, ReadCashBody(req.body)).dump(); });
                     });
    }
}

void TwofoldServer::RouteDocuments() {
    // The documents the game downloads at start.
    router_.Get("/config", [this](const HttpRequest&, HttpResponse& res) {
        AnswerJson(res, [&] {
            res.SetHeader("Cache-Control", "no-store");
            return documents_.GameConfig();
        });
    });
    // The group captures the version: "/duvo/redpacket/1.0.json" yields "1.0" in matches[1].
    router_.AddPattern(
        "GET", R"(/duvo/redpacket/(.+)\.json)", [this](const HttpRequest& req, HttpResponse& res) {
            AnswerJson(res, [&] {
                const std::optional<std::string> document = documents_.RedPacket(req.matches[1]);
                if (!document) {
                    throw HttpError(404, "no red-packet document for that version");
                }
                // Set only once a document was found, so the 404 above does not get this header
                // here.
                res.SetHeader("Cache-Control", "no-store");
                return *document;
            });
        });
}

void TwofoldServer::RouteReports() {
    // The reports of the game's tracker and error reporter.
    using StoreReport = std::string (ReportService::*)(std::string_view body);
    // Pointers to members let both paths share one handler below. The body is passed on raw,
    // without the cash protocol's ReadCashBody.
    const std::pair<const char*, StoreReport> reportRoutes[] = {{"/event", &ReportService::StoreEvent},
                                                                {"/MusicError", &ReportService::StoreError}};
    for (const auto& [path, store] : reportRoutes) {
        router_.Post(path, [this, store = store](const HttpRequest& req, HttpResponse& res) {
            AnswerJson(res, [&] { return nlohmann::json{{"stored", (reports_.*store)(req.body)}}.dump(); });
        });
    }
}

}  // namespace server
