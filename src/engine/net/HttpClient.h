#pragma once
// HTTP for the game's services: requests run on a small pool of worker threads (libcurl),
// completions are called on a worker thread. Only https addresses are sent, and plain http
// to this machine (127.0.0.0/8, localhost, [::1]) for local servers; anything else is
// refused with a logged error. Certificates are verified; every request has a time-out.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Log;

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

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    HttpClient(int workers, Log& log);
    /// Ends the transfers under way and answers every waiting request with an error.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; onDone runs on a worker thread, exactly once, also on refusal.
    void Send(HttpRequest request, Completion onDone);
    [[nodiscard]] std::shared_ptr<HttpOperation> Get(std::string url, int timeoutMs = 5000);

    /// Why a request may not be sent (empty when it may): bad address, not https and not
    /// local, or a method or header that would break the request line.
    [[nodiscard]] static std::string Refusal(const HttpRequest& request);

    /// Waits until every request sent so far has been answered (its completion has run), or
    /// the limit has passed; true when idle. Headless runs, whose frames outrun real time,
    /// call it between frames so that answers arrive at the same frame on every run.
    bool WaitIdle(std::chrono::milliseconds limit);

    /// For runs whose frames must not depend on timing (headless): after CloseAnswers, an
    /// answer that comes waits until the next OpenAnswers before its completion runs, so that
    /// answers reach the game between frames and never while a frame runs.
    void CloseAnswers();
    void OpenAnswers();

private:
    struct Job {
        HttpRequest request;
        Completion onDone;
        std::string refusal;  // set when the request is answered without being sent
    };

    void WorkerLoop();
    HttpResponse Perform(const HttpRequest& request);

    Log& log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable opened_;
    bool answersClosed_ = false;
    unsigned long long openings_ = 0;
    std::deque<Job> queue_;
    int unanswered_ = 0;  // queued or being performed
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
