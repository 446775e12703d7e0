#pragma once
// HTTP for the game's services: the requests and answers, and the client every service sends
// through. A request with an address the client does not reach, or a method or header that
// would break the request line, is refused with a logged error; every request has a time-out.
// A tap (a recorded or replayed session) sees every request and answer, and may answer requests
// itself instead of the network.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

using HttpCompletion = std::function<void(HttpResponse)>;

/// What a recorded or replayed session puts between the game and the network.
class HttpTap {
public:
    virtual ~HttpTap() = default;
    /// A request as it is sent (on the sender's thread), numbered from 0 in sending order. True
    /// when the tap answers it itself: nothing is sent, and the tap calls onDone once, later,
    /// on the main thread.
    virtual bool Take(std::uint64_t number, const HttpRequest& request, HttpCompletion& onDone) = 0;
    /// An answer just before its completion runs (the request without its body); answers are
    /// handed over one at a time.
    virtual void Answered(std::uint64_t number, const HttpRequest& request, const HttpResponse& response) = 0;
};

/// The game's HTTP: requests queued from any thread, each answered exactly once. The platform
/// gives the transport (CurlHttpClient on the desktop; the browser's fetch in the page).
class HttpClient {
public:
    using Completion = HttpCompletion;

    HttpClient() = default;
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; onDone runs exactly once, also on refusal: on a worker thread, or on
    /// the main thread between frames (answers held while closed; a platform without threads).
    /// The tap, when there is one, sees it first and may answer it instead.
    void Send(HttpRequest request, Completion onDone);
    [[nodiscard]] std::shared_ptr<HttpOperation> Get(std::string url, int timeoutMs = 5000);
    /// Done once `delay` of real time has passed: the pause of a network retry, which must not
    /// shrink when frames outrun real time. It is handed over as answers are; a tap sees it as
    /// the request "WAIT" to "<milliseconds>" and may end it itself. WaitIdle does not wait for it.
    [[nodiscard]] std::shared_ptr<HttpOperation> After(std::chrono::milliseconds delay);

    /// Puts a tap between the game and the network (null: none, from now on).
    void SetTap(std::shared_ptr<HttpTap> tap);

    /// Why a request may not be sent (empty when it may): bad address, an address this client
    /// does not reach, or a method or header that would break the request line.
    [[nodiscard]] virtual std::string Refusal(const HttpRequest& request) const = 0;

    /// Waits until every request sent so far has been answered (its completion has run), or
    /// the limit has passed; true when idle. Headless runs, whose frames outrun real time,
    /// call it between frames so that answers arrive at the same frame on every run.
    virtual bool WaitIdle(std::chrono::milliseconds limit) = 0;

    /// For runs whose frames must not depend on timing: from CloseAnswers (which waits for a
    /// completion under way) to the next OpenAnswers no completion runs; an answer that comes
    /// meanwhile is held, and OpenAnswers runs the held ones on its caller's thread, in the
    /// order they came. So answers reach the game between frames, never while a frame runs.
    virtual void CloseAnswers() = 0;
    virtual void OpenAnswers() = 0;

protected:
    /// Sends a request that no tap took; onDone as for Send.
    virtual void Transmit(HttpRequest request, Completion onDone) = 0;
    /// Calls onDone once `delay` of real time has passed, handed over as an answer is. By
    /// default at once: where frames follow real time, the game time a retry also waits is
    /// that long already.
    virtual void StartPause(std::chrono::milliseconds delay, Completion onDone);

    /// Why the method or a header would break the request line; empty when neither does.
    [[nodiscard]] static std::string RequestLineRefusal(const HttpRequest& request);
    /// The address as it may appear in the log: without query and fragment, which can carry keys.
    [[nodiscard]] static std::string Printable(const std::string& url);

private:
    /// onDone, told to the tap in force when the answer is handed over.
    Completion Tapped(std::uint64_t number, const HttpRequest& request, Completion onDone);

    std::mutex tapMutex_;
    std::shared_ptr<HttpTap> tap_;
    std::uint64_t sent_ = 0;
};

}  // namespace engine
