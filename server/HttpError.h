#pragma once
// A request that cannot be served: the status and the reason, answered as {"error": reason}.
// Thrown before anything is written, or inside a transaction, which then rolls back whole.

#include <stdexcept>
#include <string>

namespace server {

class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    [[nodiscard]] int status() const { return status_; }

private:
    int status_;
};

/// 400: the body or a header is not what the endpoint reads.
[[nodiscard]] inline HttpError BadRequest(const std::string& reason) {
    return HttpError(400, reason);
}

}  // namespace server
