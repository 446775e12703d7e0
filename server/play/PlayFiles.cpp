/*
 * Serves the files of one folder under /play/ and adds the CORS answers for named origins.
 * RoutePlayFiles registers routes that end in ServeFile, which checks the name, compares the ETag
 * and only then reads the whole file into memory. AllowOrigins works through the router's two
 * hooks instead: the one before routing answers preflights, the one after it marks ordinary
 * answers. The router holds one hook of each kind, so a later SetBefore or SetAfter on it would
 * replace these.
 */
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

// With no slash allowed and no leading dot, a name joined to the folder stays directly inside it:
// "twofold.js" passes, while "..", "a/b" and the empty name fail.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
    });
}

/// Changes when the file does: its size and its time of change.
std::string ETagOf(const std::filesystem::path& file, std::error_code& ec) {
    const auto size = std::filesystem::file_size(file, ec);
    const auto changed = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    // The quotes are part of the tag, as HTTP writes it, so ServeFile can compare the request's
    // header with it as it stands.
    return "\"" + std::to_string(size) + "-" + std::to_string(changed) + "\"";
}

void SetPageHeaders(HttpResponse& res) {
    // Cross-origin isolation: the page may use the browser's shared memory, and nothing of
    // another origin is embedded in it or opens it.
    res.SetHeader("Cross-Origin-Opener-Policy", "same-origin");
    res.SetHeader("Cross-Origin-Embedder-Policy", "require-corp");
    res.SetHeader("Cross-Origin-Resource-Policy", "same-origin");
    // The browser then keeps to the type sent, so a new kind of script or style sheet needs its
    // entry in PlayFileType to load.
    res.SetHeader("X-Content-Type-Options", "nosniff");
    // The names do not change with the build: the browser asks again, and a 304 answers.
    res.SetHeader("Cache-Control", "no-cache");
}

void ServeFile(const std::filesystem::path& folder, const std::string& name, const HttpRequest& req,
               HttpResponse& res) {
    const std::filesystem::path file = folder / name;
    std::error_code ec;
    // The name is checked first, so a refused one does not reach the file system. A folder is no
    // regular file and gives 404 too.
    if (!IsPlainName(name) || !std::filesystem::is_regular_file(file, ec)) {
        res.status = 404;
        res.SetContent("No such file of the game.\n", "text/plain; charset=utf-8");
        return;
    }
    const std::string etag = ETagOf(file, ec);
    // Set before the 304 is decided, so that a 304 carries the same headers and ETag as the full
    // answer.
    SetPageHeaders(res);
    res.SetHeader("ETag", etag);
    if (req.Header("If-None-Match") == etag) {
        res.status = 304;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly, so reaching the end leaves the stream good.
    // A file that could not be opened has its fail bit set and ends here.
    if (!in.good() && !in.eof()) {
        res.status = 500;
        res.SetContent("The file could not be read.\n", "text/plain; charset=utf-8");
        return;
    }
    res.status = 200;
    res.SetContent(std::move(bytes), PlayFileType(file));
}

}  // namespace

std::string PlayFileType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},         {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},   {".png", "image/png"},
        {".json", "application/json"},         {".ico", "image/x-icon"},
    };
    // Takes the last extension, and in its exact case: "a.min.js" is a script, while "A.JS" falls
    // back to plain bytes.
    const auto found = types.find(file.extension().string());
    return found != types.end() ? found->second : "application/octet-stream";
}

void RoutePlayFiles(Router& router, std::filesystem::path folder) {
    // The handlers outlive this call, so they share ownership of the folder's path.
    const auto shared = std::make_shared<const std::filesystem::path>(std::move(folder));
    // Redirects rather than serving the page here, since relative links in it resolve against
    // /play/ only when the address ends in the slash.
    router.Get("/play", [](const HttpRequest&, HttpResponse& res) {
        res.status = 302;
        res.SetHeader("Location", "/play/");
    });
    router.Get("/play/", [shared](const HttpRequest& req, HttpResponse& res) {
        ServeFile(*shared, "index.html", req, res);
    });
    // The group needs at least one character and takes no slash, so "/play/" is left to the exact
    // route and "/play/a/b" matches neither.
    router.AddPattern("GET", R"(/play/([^/]+))", [shared](const HttpRequest& req, HttpResponse& res) {
        ServeFile(*shared, req.matches[1], req, res);
    });
}

void AllowOrigins(Router& router, std::vector<std::string> origins) {
    const auto allowed = std::make_shared<const std::vector<std::string>>(std::move(origins));
    // The origin must equal a listed one character for character, scheme and port included. Handle
    // has already cut extra leading slashes, so "//dashboard" is excluded like "/dashboard".
    const auto allows = [allowed](const HttpRequest& req) {
        const std::string origin = req.Header("Origin");
        return !origin.empty() && !req.path.starts_with("/dashboard") &&
               std::find(allowed->begin(), allowed->end(), origin) != allowed->end();
    };
    router.SetBefore([allows](const HttpRequest& req, HttpResponse& res) {
        // Returning false sends the request on to its route; an OPTIONS request from an unlisted
        // origin is thus treated like any other method.
        if (req.method != "OPTIONS" || !allows(req)) {
            return false;
        }
        // A preflight: the game posts its bodies with headers of its own.
        res.status = 204;
        res.SetHeader("Access-Control-Allow-Origin", req.Header("Origin"));
        res.SetHeader("Access-Control-Allow-Methods", "GET, POST");
        const std::string asked = req.Header("Access-Control-Request-Headers");
        // The requested names are echoed into a response header, so only characters of a plain
        // list of header names may pass. An empty list passes this test as well, hence the
        // separate check below.
        const bool plain = std::all_of(asked.begin(), asked.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '-' || c == '_' || c == ',' || c == ' ';
        });
        if (!asked.empty() && plain) {
            res.SetHeader("Access-Control-Allow-Headers", asked);
        }
        res.SetHeader("Access-Control-Max-Age", "600");
        // The answer depends on the request's origin, so a cache must not hand it to a page of
        // another one.
        res.SetHeader("Vary", "Origin");
        return true;
    });
    router.SetAfter([allows](const HttpRequest& req, HttpResponse& res) {
        // Preflights already got these headers from the hook above. Refusals pass here as well, so
        // a listed page can read the error.
        if (allows(req) && req.method != "OPTIONS") {
            res.SetHeader("Access-Control-Allow-Origin", req.Header("Origin"));
            res.SetHeader("Vary", "Origin");
        }
    });
}

}  // namespace server
