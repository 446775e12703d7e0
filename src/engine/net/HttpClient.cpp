/*
 * Numbers outgoing requests and pauses from one counter, offers each to the current tap, and
 * passes those it declines to the transport. The completion handed to the transport is wrapped so
 * that the tap hears the answer before the caller does. Polled operations are built on the same
 * path: their completion fills an object shared with the caller. The tap pointer and the counter
 * share one mutex, which is released before a tap or completion is called.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {
namespace {

bool IsToken(const std::string& text) {
    // The unsigned char parameter matters: std::isalnum is undefined for negative values, which
    // bytes above 127 can be as plain char.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool IsHeaderValue(const std::string& text) {
    // A CR or LF would end the header line early and let the rest of the value pass as another
    // header.
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

// --- HttpOperation ------------------------------------------------------------------------

const HttpResponse& HttpOperation::response() const {
    static const HttpResponse kPending;
    // Until done, response_ may be being written on another thread, so the caller gets a constant
    // empty response instead.
    return done() ? response_ : kPending;
}

void HttpOperation::Complete(HttpResponse response) {
    response_ = std::move(response);
    // Stored last, with release: a thread that sees done() true through its acquire load also sees
    // the whole response.
    done_.store(true, std::memory_order_release);
}

// --- HttpClient ---------------------------------------------------------------------------

void HttpClient::SetTap(std::shared_ptr<HttpTap> tap) {
    std::lock_guard lock(tapMutex_);
    tap_ = std::move(tap);
}

HttpClient::Completion HttpClient::Tapped(std::uint64_t number, const HttpRequest& request,
                                          Completion onDone) {
    HttpRequest seen;  // what identifies the request, without its body
    seen.method = request.method;
    seen.url = request.url;
    return [this, number, seen = std::move(seen), onDone = std::move(onDone)](HttpResponse response) {
        std::shared_ptr<HttpTap> tap;
        {
            std::lock_guard lock(tapMutex_);
            // Read at answer time, so a tap replaced after sending is not told. The captured this
            // requires the client to outlive the completion.
            tap = tap_;
        }
        if (tap != nullptr) {
            tap->Answered(number, seen, response);
        }
        if (onDone) {
            onDone(std::move(response));
        }
    };
}

void HttpClient::Send(HttpRequest request, Completion onDone) {
    std::shared_ptr<HttpTap> tap;
    std::uint64_t number = 0;
    {
        std::lock_guard lock(tapMutex_);
        tap = tap_;
        number = sent_++;
    }
    if (tap != nullptr && tap->Take(number, request, onDone)) {
        return;
    }
    // Built in its own statement because it copies from request, which the next line moves away.
    Completion tapped = Tapped(number, request, std::move(onDone));
    Transmit(std::move(request), std::move(tapped));
}

std::shared_ptr<HttpOperation> HttpClient::After(std::chrono::milliseconds delay) {
    auto operation = std::make_shared<HttpOperation>();
    HttpRequest pause;
    pause.method = "WAIT";
    pause.url = std::to_string(delay.count());
    Completion onDone = [operation](HttpResponse response) { operation->Complete(std::move(response)); };
    std::shared_ptr<HttpTap> tap;
    std::uint64_t number = 0;
    {
        std::lock_guard lock(tapMutex_);
        tap = tap_;
        number = sent_++;
    }
    if (tap == nullptr || !tap->Take(number, pause, onDone)) {
        StartPause(delay, Tapped(number, pause, std::move(onDone)));
    }
    return operation;
}

void HttpClient::StartPause(std::chrono::milliseconds, Completion onDone) {
    HttpResponse over;
    over.status = 200;
    onDone(std::move(over));
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url, int timeoutMs) {
    auto operation = std::make_shared<HttpOperation>();
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutMs = timeoutMs;
    Send(std::move(request),
         [operation](HttpResponse response) { operation->Complete(std::move(response)); });
    return operation;
}

std::string HttpClient::RequestLineRefusal(const HttpRequest& request) {
    if (!IsToken(request.method)) {
        return "the method \"" + request.method + "\" is not valid";
    }
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || !IsHeaderValue(value)) {
            return "the header \"" + name + "\" is not valid";
        }
    }
    return {};
}

std::string HttpClient::Printable(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace engine
