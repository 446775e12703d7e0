#pragma once
// HTTP for the game's services: the requests and answers, and the client every service sends
// through. A request with an address the client does not reach, or a method or header that
// would break the request line, is refused with a logged error; every request has a time-out.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    /// A body goes without a Content-Type unless one is named here.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  ///< bytes, sent as they are
    int timeoutMs = 5000;
};

struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;  ///< non-empty when no answer arrived (refused, time-out, no connection)
    [[nodiscard]] bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// One request whose answer is polled (a routine checks done() each frame). Thread-safe.
class HttpOperation {
public:
    [[nodiscard]] bool done() const { return done_.load(std::memory_order_acquire); }
    /// The answer once done(); an empty response before.
    [[nodiscard]] const HttpResponse& response() const;

private:
    friend class HttpClient;
    void Complete(HttpResponse response);  // once, by the client's worker

    HttpResponse response_;
    std::atomic<bool> done_{false};
};

/// The game's HTTP: requests queued from any thread, each answered exactly once. The platform
/// gives the transport (CurlHttpClient on the desktop; the browser's fetch in the page).
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    HttpClient() = default;
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; onDone runs exactly once, also on refusal: on a worker thread, or on
    /// the main thread between frames where the platform has no threads.
    virtual void Send(HttpRequest request, Completion onDone) = 0;
    [[nodiscard]] std::shared_ptr<HttpOperation> Get(std::string url, int timeoutMs = 5000);

    /// Why a request may not be sent (empty when it may): bad address, an address this client
    /// does not reach, or a method or header that would break the request line.
    [[nodiscard]] virtual std::string Refusal(const HttpRequest& request) const = 0;

    /// Waits until every request sent so far has been answered (its completion has run), or
    /// the limit has passed; true when idle. Headless runs, whose frames outrun real time,
    /// call it between frames so that answers arrive at the same frame on every run.
    virtual bool WaitIdle(std::chrono::milliseconds limit) = 0;

    /// For runs whose frames must not depend on timing (headless): after CloseAnswers, an
    /// answer that comes waits until the next OpenAnswers before its completion runs, so that
    /// answers reach the game between frames and never while a frame runs.
    virtual void CloseAnswers() = 0;
    virtual void OpenAnswers() = 0;

protected:
    /// Why the method or a header would break the request line; empty when neither does.
    [[nodiscard]] static std::string RequestLineRefusal(const HttpRequest& request);
    /// The address as it may appear in the log: without query and fragment, which can carry keys.
    [[nodiscard]] static std::string Printable(const std::string& url);
};

}  // namespace engine
