#include "server/play/PlayFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

namespace server {

namespace {

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
    });
}

/// Changes when the file does: its size and its time of change.
std::string ETagOf(const std::filesystem::path& file, std::error_code& ec) {
    const auto size = std::filesystem::file_size(file, ec);
    const auto changed = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    return "\"" + std::to_string(size) + "-" + std::to_string(changed) + "\"";
}

void SetPageHeaders(httplib::Response& res) {
    // Cross-origin isolation: the page may use the browser's shared memory, and nothing of
    // another origin is embedded in it or opens it.
    res.set_header("Cross-Origin-Opener-Policy", "same-origin");
    res.set_header("Cross-Origin-Embedder-Policy", "require-corp");
    res.set_header("Cross-Origin-Resource-Policy", "same-origin");
    res.set_header("X-Content-Type-Options", "nosniff");
    // The names do not change with the build: the browser asks again, and a 304 answers.
    res.set_header("Cache-Control", "no-cache");
}

void ServeFile(const std::filesystem::path& folder, const std::string& name, const httplib::Request& req,
               httplib::Response& res) {
    const std::filesystem::path file = folder / name;
    std::error_code ec;
    if (!IsPlainName(name) || !std::filesystem::is_regular_file(file, ec)) {
        res.status = 404;
        res.set_content("No such file of the game.\n", "text/plain; charset=utf-8");
        return;
    }
    const std::string etag = ETagOf(file, ec);
    SetPageHeaders(res);
    res.set_header("ETag", etag);
    if (req.get_header_value("If-None-Match") == etag) {
        res.status = 304;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        res.status = 500;
        res.set_content("The file could not be read.\n", "text/plain; charset=utf-8");
        return;
    }
    res.status = 200;
    res.set_content(std::move(bytes), PlayFileType(file).c_str());
}

}  // namespace

std::string PlayFileType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},         {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},   {".png", "image/png"},
        {".json", "application/json"},         {".ico", "image/x-icon"},
    };
    const auto found = types.find(file.extension().string());
    return found != types.end() ? found->second : "application/octet-stream";
}

void RoutePlayFiles(httplib::Server& http, std::filesystem::path folder) {
    const auto shared = std::make_shared<const std::filesystem::path>(std::move(folder));
    http.Get("/play", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/play/"); });
    http.Get("/play/", [shared](const httplib::Request& req, httplib::Response& res) {
        ServeFile(*shared, "index.html", req, res);
    });
    http.Get(R"(/play/([^/]+))", [shared](const httplib::Request& req, httplib::Response& res) {
        ServeFile(*shared, req.matches[1].str(), req, res);
    });
}

void AllowOrigins(httplib::Server& http, std::vector<std::string> origins) {
    const auto allowed = std::make_shared<const std::vector<std::string>>(std::move(origins));
    const auto allows = [allowed](const httplib::Request& req) {
        const std::string origin = req.get_header_value("Origin");
        return !origin.empty() && !req.path.starts_with("/dashboard") &&
               std::find(allowed->begin(), allowed->end(), origin) != allowed->end();
    };
    http.set_pre_routing_handler([allows](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "OPTIONS" || !allows(req)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // A preflight: the game posts its bodies with headers of its own.
        res.status = 204;
        res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        const std::string asked = req.get_header_value("Access-Control-Request-Headers");
        const bool plain = std::all_of(asked.begin(), asked.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '-' || c == '_' || c == ',' || c == ' ';
        });
        if (!asked.empty() && plain) {
            res.set_header("Access-Control-Allow-Headers", asked);
        }
        res.set_header("Access-Control-Max-Age", "600");
        res.set_header("Vary", "Origin");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_post_routing_handler([allows](const httplib::Request& req, httplib::Response& res) {
        if (allows(req)) {
            res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
            res.set_header("Vary", "Origin");
        }
    });
}

}  // namespace server
