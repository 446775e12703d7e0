#pragma once
// The server's routes: a method and a path lead to a handler, by the exact path or by a
// pattern (a regular expression matched against the whole path, its groups handed to the
// handler). A run of leading slashes counts as one, since the game joins its base address and a
// path with "/". A path that no route has is 404; a path that routes of other methods have is
// 405 with their methods in "Allow".

#include <functional>
#include <regex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/http/HttpMessage.h"

namespace server {

class Router {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    /// Fills the body of a refusal: the status is set, the body empty.
    using Refusal = std::function<void(const HttpRequest&, HttpResponse&, const std::string& reason)>;
    /// Looks at a request before it is routed; true when it has answered it itself.
    using Before = std::function<bool(const HttpRequest&, HttpResponse&)>;
    /// Looks at every answer before it goes out, refusals included.
    using After = std::function<void(const HttpRequest&, HttpResponse&)>;

    /// A route for exactly this path ("/login").
    void Add(const std::string& method, const std::string& path, Handler handler);
    void Get(const std::string& path, Handler handler) { Add("GET", path, std::move(handler)); }
    void Post(const std::string& path, Handler handler) { Add("POST", path, std::move(handler)); }
    /// A route for every path the pattern matches as a whole (R"(/play/(.*))").
    void AddPattern(const std::string& method, const std::string& pattern, Handler handler);
    void SetRefusal(Refusal refusal) { refusal_ = std::move(refusal); }
    void SetBefore(Before before) { before_ = std::move(before); }
    void SetAfter(After after) { after_ = std::move(after); }

    /// Answers the request by its route (request.matches then holds the pattern's groups, or
    /// the path alone), or with a refusal.
    [[nodiscard]] HttpResponse Handle(HttpRequest& request) const;

private:
    struct Pattern {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    /// path → method → handler
    std::unordered_map<std::string, std::unordered_map<std::string, Handler>> exact_;
    /// Routes the request: the handler's answer or a refusal.
    void Route(HttpRequest& request, HttpResponse& response) const;

    std::vector<Pattern> patterns_;
    Refusal refusal_;
    Before before_;
    After after_;
};

}  // namespace server
