#pragma once
// Who may change what the server serves from the page: the operator, who holds the server's
// token (a new one at each start, printed then, or --admin-token). Signing in with it sets a
// cookie derived from it (HttpOnly, SameSite=Strict, for the page's paths only); every change is
// a POST that carries the cookie and a form key derived from the token too, and that comes from
// the page itself (its Origin and Fetch metadata, when the browser sends them, name this site).
// So a page elsewhere cannot make the operator's browser change anything, and neither the token
// nor a value that opens the page is ever written into it. Servers that share --admin-token
// accept each other's sign-in.

#include <string>
#include <string_view>

#include "server/http/FormData.h"
#include "server/http/HttpMessage.h"

namespace server {

class OperatorAccess {
public:
    /// The name of the cookie, and of the form field that carries the form key.
    static constexpr const char* kCookie = "twofold_operator";
    static constexpr const char* kFormKeyField = "form_key";

    explicit OperatorAccess(std::string token);

    /// 32 bytes from the system's random source, in hexadecimal.
    [[nodiscard]] static std::string NewToken();

    [[nodiscard]] bool TokenMatches(std::string_view given) const;
    /// The Set-Cookie value that signs the operator in, and the one that signs out.
    [[nodiscard]] std::string SignInCookie() const;
    [[nodiscard]] static std::string SignOutCookie();
    [[nodiscard]] bool SignedIn(const HttpRequest& request) const;
    /// The value of the form field every change carries.
    [[nodiscard]] const std::string& FormKey() const { return formKey_; }

    /// Empty when the request comes from the page itself; else why it is refused.
    [[nodiscard]] static std::string CrossSiteRefusal(const HttpRequest& request);
    /// Empty when the request may change things: from the page, signed in, with the form key.
    [[nodiscard]] std::string ChangeRefusal(const HttpRequest& request, const FormData& form) const;

private:
    std::string token_;
    std::string session_;
    std::string formKey_;
};

}  // namespace server
