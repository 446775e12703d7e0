#include "server/http/Router.h"

#include <algorithm>
#include <cctype>

namespace server {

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

void Router::Add(std::string method, const std::string& pattern, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern, std::regex::ECMAScript | std::regex::optimize),
                       std::move(handler)});
}

HttpResponse Router::Handle(HttpRequest& request) const {
    HttpResponse response;
    std::string allowed;
    std::smatch match;
    for (const Route& route : routes_) {
        if (!std::regex_match(request.path, match, route.pattern)) {
            continue;
        }
        if (route.method == request.method) {
            request.matches.assign(match.begin(), match.end());
            route.handler(request, response);
            return response;
        }
        if (allowed.find(route.method) == std::string::npos) {
            allowed += (allowed.empty() ? "" : ", ") + route.method;
        }
    }
    response.status = allowed.empty() ? 404 : 405;
    if (!allowed.empty()) {
        response.SetHeader("Allow", allowed);
    }
    if (refusal_) {
        refusal_(request, response, allowed.empty() ? "no such endpoint" : "the endpoint takes " + allowed);
    }
    return response;
}

}  // namespace server
