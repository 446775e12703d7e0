#pragma once
// The server's routes: a method and a path pattern (a regular expression matched against the
// whole path) lead to a handler. A path that no route matches is 404; a path that routes of
// other methods match is 405 with their methods in "Allow".

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/http/HttpMessage.h"

namespace server {

class Router {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    /// Fills the body of a refusal: the status is set, the body empty.
    using Refusal = std::function<void(const HttpRequest&, HttpResponse&, const std::string& reason)>;

    void Add(std::string method, const std::string& pattern, Handler handler);
    void Get(const std::string& pattern, Handler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Add("POST", pattern, std::move(handler)); }
    void SetRefusal(Refusal refusal) { refusal_ = std::move(refusal); }

    /// Answers the request with the first route of its method whose pattern matches its path
    /// (request.matches then holds the groups), or a refusal.
    [[nodiscard]] HttpResponse Handle(HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    std::vector<Route> routes_;
    Refusal refusal_;
};

}  // namespace server
