/*
 * Turns a request into a response. Handle tidies the path and lets the hook set by SetBefore
 * answer first; otherwise Route picks a handler, exact paths ahead of patterns. When no route
 * fits, the methods that the path does have decide between 404 and 405. The hook set by SetAfter
 * then sees the response, whoever made it. Handling reads the tables without a lock, so routes and
 * hooks must be in place before several threads start to handle requests.
 */
#include "server/http/Router.h"

#include <algorithm>
#include <cctype>

namespace server {

// The first header of that name wins, whatever its letter case. A missing header and an empty one
// both give an empty string.
std::string HttpRequest::Header(std::string_view name) const {
    const auto sameName = [name](const std::pair<std::string, std::string>& header) {
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    const auto it = std::find_if(headers.begin(), headers.end(), sameName);
    return it == headers.end() ? std::string() : it->second;
}

void Router::Add(const std::string& method, const std::string& path, Handler handler) {
    // Adding the same method and path again replaces the earlier handler, while among patterns the
    // one added first wins.
    exact_[path][method] = std::move(handler);
}

void Router::AddPattern(const std::string& method, const std::string& pattern, Handler handler) {
    patterns_.push_back(
        {method, std::regex(pattern, std::regex::ECMAScript | std::regex::optimize), std::move(handler)});
}

HttpResponse Router::Handle(HttpRequest& request) const {
    const std::size_t extra = request.path.find_first_not_of('/');
    // "//play/a" has its first other character at 2, so one character goes and "/play/a" is left.
    // A path of slashes alone has none and stays as it is.
    if (extra != std::string::npos && extra > 1) {
        request.path.erase(0, extra - 1);
    }
    HttpResponse response;
    if (!before_ || !before_(request, response)) {
        Route(request, response);
    }
    if (after_) {
        after_(request, response);
    }
    return response;
}

void Router::Route(HttpRequest& request, HttpResponse& response) const {
    std::string allowed;
    const auto allow = [&allowed](const std::string& method) {
        if (allowed.find(method) == std::string::npos) {
            allowed += (allowed.empty() ? "" : ", ") + method;
        }
    };
    if (const auto path = exact_.find(request.path); path != exact_.end()) {
        if (const auto route = path->second.find(request.method); route != path->second.end()) {
            request.matches = {request.path};
            route->second(request, response);
            return;
        }
        // The path is known under other methods, but a pattern may still take this one, so the
        // search goes on.
        for (const auto& [method, handler] : path->second) {
            allow(method);
        }
    }
    std::smatch match;
    for (const Pattern& route : patterns_) {
        if (!std::regex_match(request.path, match, route.pattern)) {
            continue;
        }
        if (route.method == request.method) {
            // Copies the texts out of match, which refers into request.path. Element 0 is the
            // whole path, as for an exact route, and the first group is element 1.
            request.matches.assign(match.begin(), match.end());
            route.handler(request, response);
            return;
        }
        allow(route.method);
    }
    response.status = allowed.empty() ? 404 : 405;
    if (!allowed.empty()) {
        response.SetHeader("Allow", allowed);
    }
    if (refusal_) {
        refusal_(request, response, allowed.empty() ? "no such endpoint" : "the endpoint takes " + allowed);
    }
}

}  // namespace server
