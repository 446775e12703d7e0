#include "server/TwofoldServer.h"

// Sections: addresses, answers, routes (cash protocol, documents, reports, dashboard), life.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "server/HttpError.h"
#include "server/cash/CashRequests.h"
#include "server/dashboard/DashboardData.h"
#include "server/dashboard/DashboardPage.h"
#include "server/play/PlayFiles.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kConnectionThreads = 64;
constexpr std::size_t kMaxIdempotencyKey = 128;  // a v4 uuid is 36

std::uint64_t SeedOf(const Settings& settings) {
    return settings.seed ? *settings.seed : std::random_device{}();
}

std::string ErrorBody(const std::string& reason) {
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
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

bool IsLoopbackHost(const std::string& host) {
    const std::string name = HostWithoutPort(host);
    return host.empty() || name == "localhost" || IsLoopbackAddress(name);
}

// ---- Life ----

bool HttpListener::WidenListenQueue() {
    return ::listen(svr_sock_, SOMAXCONN) == 0;
}

TwofoldServer::TwofoldServer(const Settings& settings, MillisClock nowMillis, std::ostream* log)
    : nowMillis_(std::move(nowMillis)),
      log_(log),
      store_(settings.database),
      documents_(settings.configDocument, settings.policy.withdrawalThreshold),
      cash_(store_, settings.policy, nowMillis_, SeedOf(settings)),
      reports_(store_, nowMillis_) {
    http_.set_payload_max_length(settings.maxBodyBytes);
    // A kept-alive connection holds its thread while it waits: enough threads for many
    // games at once, each waiting connection closed after a short while.
    http_.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
    http_.set_keep_alive_timeout(2);
    if (settings.port == 0) {
        port_ = http_.bind_to_any_port(settings.host);
    } else if (http_.bind_to_port(settings.host, settings.port)) {
        port_ = settings.port;
    }
    if (port_ <= 0 || !http_.WidenListenQueue()) {
        throw std::runtime_error("Cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                                 " (is the address on this machine, and the port free?)");
    }
    publicUrl_ = PublicUrl(settings, port_);
    documents_.PointAt(publicUrl_);
    Route();
    if (!settings.playFolder.empty()) {
        if (!std::filesystem::is_regular_file(settings.playFolder / "index.html")) {
            throw std::runtime_error("The browser build is not in " + settings.playFolder.string() +
                                     " (no index.html there; scripts/web builds it into build-web/play)");
        }
        RoutePlayFiles(http_, settings.playFolder);
    }
    AllowOrigins(http_, settings.allowedOrigins);
}

TwofoldServer::~TwofoldServer() {
    Stop();
}

bool TwofoldServer::Run() {
    runEntered_ = true;
    const bool served = stopping_ || http_.listen_after_bind();
    runLeft_ = true;
    return served;
}

void TwofoldServer::Stop() {
    stopping_ = true;
    // A Run that has begun but is not accepting yet would miss the stop: wait for either.
    while (runEntered_ && !runLeft_ && !http_.is_running()) {
        std::this_thread::yield();
    }
    http_.stop();
}

// ---- Answers ----

void TwofoldServer::AnswerJson(httplib::Response& res, const std::function<std::string()>& handler) {
    try {
        res.set_content(handler(), kJson);
        res.status = 200;
    } catch (const HttpError& refused) {
        res.status = refused.status();
        res.set_content(ErrorBody(refused.what()), kJson);
    } catch (const std::exception& fault) {
        Log(std::string("failure: ") + fault.what());
        res.status = 500;
        res.set_content(ErrorBody("the server failed; nothing was changed"), kJson);
    }
}

void TwofoldServer::Log(const std::string& line) {
    if (log_ != nullptr) {
        std::lock_guard lock(logMutex_);
        *log_ << "[" << FormatUtcMinute(nowMillis_()) << "] " << line << std::endl;
    }
}

// ---- Routes ----

void TwofoldServer::Route() {
    RouteCashProtocol();
    RouteDocuments();
    RouteReports();
    RouteDashboard();
    RouteRefusals();
}

void TwofoldServer::RouteCashProtocol() {
    // The cash protocol. The game joins its base address and the path with "/", so a base
    // that ends in "/" asks for "//login": any run of leading slashes is accepted.
    using CashHandler = std::function<Answer(const httplib::Request&, const nlohmann::json& body)>;
    const auto udid = [](const httplib::Request& req) { return req.get_header_value("deviceudid"); };
    const std::vector<std::pair<const char*, CashHandler>> cashRoutes = {
        {"login",
         [this, udid](const httplib::Request& req, const nlohmann::json& body) {
             return cash_.Login(ReadLogin(body), udid(req), req.get_header_value("gamePackage"));
         }},
        {"look/ad/v2",
         [this, udid](const httplib::Request& req, const nlohmann::json& body) {
             static_cast<void>(ReadIntField(body, "currentPassedID"));
             return cash_.LookAd(udid(req));
         }},
        {"cash/v2",
         [this, udid](const httplib::Request& req, const nlohmann::json&) { return cash_.Open(udid(req)); }},
        {"cash/trigger/v2",
         [this, udid](const httplib::Request& req, const nlohmann::json& body) {
             const std::string key = req.get_header_value("Idempotency-Key");
             if (key.size() > kMaxIdempotencyKey) {
                 throw HttpError(400, "the Idempotency-Key is longer than " +
                                          std::to_string(kMaxIdempotencyKey) + " characters");
             }
             return cash_.Withdraw(udid(req), ReadCashTrigger(body), key);
         }},
        {"cash/record/v2", [this, udid](const httplib::Request& req,
                                        const nlohmann::json&) { return cash_.LastWithdrawal(udid(req)); }},
        {"game/pass/v2",
         [this, udid](const httplib::Request& req, const nlohmann::json& body) {
             return cash_.PassLevel(udid(req), ReadIntField(body, "passedID"));
         }},
        {"turntable/trigger/v2",
         [this, udid](const httplib::Request& req, const nlohmann::json&) {
             return cash_.SpinTurntable(udid(req));
         }},
    };
    for (const auto& [path, handler] : cashRoutes) {
        http_.Post(std::string("/+") + path,
                   [this, handler = handler](const httplib::Request& req, httplib::Response& res) {
                       AnswerJson(res, [&] { return handler(req, ReadCashBody(req.body)).dump(); });
                   });
    }
}

void TwofoldServer::RouteDocuments() {
    // The documents the game downloads at start.
    http_.Get("/+config", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(documents_.GameConfig(), kJson);
    });
    http_.Get(R"(/+duvo/redpacket/(.+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
        AnswerJson(res, [&] {
            const std::optional<std::string> document = documents_.RedPacket(req.matches[1].str());
            if (!document) {
                throw HttpError(404, "no red-packet document for that version");
            }
            res.set_header("Cache-Control", "no-store");
            return *document;
        });
    });
}

void TwofoldServer::RouteReports() {
    // The reports of the game's tracker and error reporter.
    using StoreReport = std::string (ReportService::*)(std::string_view body);
    const std::pair<const char*, StoreReport> reportRoutes[] = {{"/+event", &ReportService::StoreEvent},
                                                                {"/+MusicError", &ReportService::StoreError}};
    for (const auto& [path, store] : reportRoutes) {
        http_.Post(path, [this, store = store](const httplib::Request& req, httplib::Response& res) {
            AnswerJson(res, [&] { return nlohmann::json{{"stored", (reports_.*store)(req.body)}}.dump(); });
        });
    }
}

void TwofoldServer::RouteDashboard() {
    // The operator's page, for this machine only: the peer must be a loopback address and the
    // Host a loopback name (so a web page elsewhere cannot read it through a renamed host).
    http_.Get("/dashboard/?", [this](const httplib::Request& req, httplib::Response& res) {
        if (!IsLoopbackAddress(req.remote_addr) || !IsLoopbackHost(req.get_header_value("Host"))) {
            res.status = 403;
            res.set_content("The dashboard is served to this machine only.\n", "text/plain; charset=utf-8");
            return;
        }
        try {
            res.set_content(RenderDashboard(LoadDashboardData(store_, nowMillis_())),
                            "text/html; charset=utf-8");
        } catch (const std::exception& failure) {
            Log(std::string("failure: ") + failure.what());
            res.status = 500;
            res.set_content("The dashboard could not be read; see the server's log.\n",
                            "text/plain; charset=utf-8");
            return;
        }
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; "
                       "frame-ancestors 'none'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Cache-Control", "no-store");
    });
}

void TwofoldServer::RouteRefusals() {
    // Every other refusal (no such path, a body over the cap) answers JSON as well.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) {
            return;
        }
        const std::string reason =
            res.status == 404   ? "no such endpoint"
            : res.status == 413 ? "the body is larger than the server accepts"
                                : "the request was refused (status " + std::to_string(res.status) + ")";
        res.set_content(ErrorBody(reason), kJson);
    });
    http_.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Log("failure: an exception escaped a handler");
        res.status = 500;
        res.set_content(ErrorBody("the server failed; nothing was changed"), kJson);
    });
    http_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Log(req.method + " " + req.path + " " + std::to_string(res.status) + " " + req.remote_addr);
    });
}

}  // namespace server
