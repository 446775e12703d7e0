#pragma once
// One HTTP request as the server's handlers read it, and the answer they fill in. The
// connection layer (HttpServer) reads and writes them; the router hands them to handlers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;  ///< as sent, e.g. "POST"
    std::string path;    ///< the target without its query
    std::string query;   ///< after "?", empty when none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;         ///< the peer's address, e.g. "127.0.0.1"
    std::vector<std::string> matches;  ///< the route pattern's groups, [0] the whole path

    /// The first header of this name (any case), empty when absent.
    [[nodiscard]] std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    void SetContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
    void SetHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
};

}  // namespace server
