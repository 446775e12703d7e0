/*
 * Decides whether a request may sign in or change something. From the operator's token it derives
 * two values, one for the cookie and one for the form, and keeps them for its lifetime.
 * ChangeRefusal combines the checks: where the request came from, then the cookie, then the form
 * key. Nothing is stored per session, so a sign-in holds as long as the token stays the same.
 */
#include "server/dashboard/OperatorAccess.h"

#include <sys/random.h>

#include <stdexcept>

#include "foundation/Sha256.h"

namespace server {

namespace {

/// Compares in a time that does not depend on where the texts differ.
bool SameText(std::string_view a, std::string_view b) {
    // Unequal lengths count as a difference from the start; after that each byte pair is folded in
    // without leaving the loop early.
    unsigned char differs = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differs |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return differs == 0;
}

/// A value derived from the token for one use; the token cannot be found from it.
std::string Derive(std::string_view token, std::string_view use) {
    std::string input = "twofold operator ";
    input += use;
    // The zero byte separates the use from the token, so that no other split of the same letters
    // hashes alike.
    input += '\0';
    input += token;
    return foundation::ToHex(foundation::Sha256(input));
}

std::string CookieValue(const std::string& header, std::string_view name) {
    for (std::size_t at = 0; at < header.size();) {
        // Without a further ';' find gives npos, and min turns that into the end of the header;
        // the last pair then ends the loop.
        const std::size_t end = std::min(header.find(';', at), header.size());
        std::string_view pair = std::string_view(header).substr(at, end - at);
        while (pair.starts_with(' ')) {
            pair.remove_prefix(1);
        }
        // The '=' must follow at once, or a cookie whose name merely begins with this one would
        // match.
        if (pair.starts_with(name) && pair.size() > name.size() && pair[name.size()] == '=') {
            return std::string(pair.substr(name.size() + 1));
        }
        at = end + 1;
    }
    return {};
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

}  // namespace

// The derived values read token_, since the parameter has been moved from; token_ must therefore
// stay declared first. The two uses give different values, so the form key written into the page
// does not reveal the cookie's.
OperatorAccess::OperatorAccess(std::string token)
    : token_(std::move(token)), session_(Derive(token_, "session")), formKey_(Derive(token_, "form")) {}

std::string OperatorAccess::NewToken() {
    unsigned char bytes[32];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        // getrandom may give fewer bytes than asked for, so the loop goes on from where it
        // stopped.
        const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got <= 0) {
            throw std::runtime_error("the system's random source gave no bytes for the operator's token");
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        token += kHex[byte >> 4];
        token += kHex[byte & 0xF];
    }
    return token;
}

bool OperatorAccess::TokenMatches(std::string_view given) const {
    return SameText(given, token_);
}

std::string OperatorAccess::SignInCookie() const {
    return std::string(kCookie) + "=" + session_ + "; Path=/dashboard; HttpOnly; SameSite=Strict";
}

std::string OperatorAccess::SignOutCookie() {
    // Name and Path must equal those of SignInCookie, or the browser would keep the old cookie
    // beside this one.
    return std::string(kCookie) + "=; Path=/dashboard; HttpOnly; SameSite=Strict; Max-Age=0";
}

bool OperatorAccess::SignedIn(const HttpRequest& request) const {
    const std::string value = CookieValue(request.Header("Cookie"), kCookie);
    return !value.empty() && SameText(value, session_);
}

std::string OperatorAccess::CrossSiteRefusal(const HttpRequest& request) {
    const std::string site = Lower(request.Header("Sec-Fetch-Site"));
    // "none" is what a browser sends when the user opens the address directly; an empty value
    // means the header was not sent, and the Origin check below still applies.
    if (!site.empty() && site != "same-origin" && site != "none") {
        return "the change came from another site";
    }
    const std::string origin = Lower(request.Header("Origin"));
    const std::string host = Lower(request.Header("Host"));
    // Host does not tell the scheme the browser used, so both are accepted.
    if (!origin.empty() && origin != "http://" + host && origin != "https://" + host) {
        return "the change came from another site (" + origin + ")";
    }
    return {};
}

std::string OperatorAccess::ChangeRefusal(const HttpRequest& request, const FormData& form) const {
    if (std::string refusal = CrossSiteRefusal(request); !refusal.empty()) {
        return refusal;
    }
    if (!SignedIn(request)) {
        return "sign in with the operator's token first";
    }
    if (!SameText(form.Value(kFormKeyField), formKey_)) {
        return "the form is not one of this server's pages (reload the page)";
    }
    return {};
}

}  // namespace server
