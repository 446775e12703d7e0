#pragma once
// HTTP for the game's services: requests run on a small pool of worker threads (libcurl),
// each worker keeping one handle (and so its connections) for all its requests; completions
// are called on a worker thread, or, while answers are closed (a headless run between its
// frames), held and run by the next OpenAnswers. Only https addresses are sent, and plain http
// to this machine (127.0.0.0/8, localhost, [::1]) for local servers; anything else is
// refused with a logged error. Certificates are verified; every request has a time-out. A tap
// (a recorded or replayed session) sees every request and answer, and may answer requests
// itself instead of the network.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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

using HttpCompletion = std::function<void(HttpResponse)>;

/// What a recorded or replayed session puts between the game and the network.
class HttpTap {
public:
    virtual ~HttpTap() = default;
    /// A request as it is sent (on the sender's thread), numbered from 0 in sending order. True
    /// when the tap answers it itself: nothing is sent, and the tap calls onDone once, later,
    /// on the main thread.
    virtual bool Take(std::uint64_t number, const HttpRequest& request, HttpCompletion& onDone) = 0;
    /// An answer just before its completion runs; answers are handed over one at a time.
    virtual void Answered(std::uint64_t number, const HttpRequest& request, const HttpResponse& response) = 0;
};

class HttpClient {
public:
    using Completion = HttpCompletion;

    HttpClient(int workers, Log& log);
    /// Ends the transfers under way and answers every waiting request with an error.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; onDone runs on a worker thread, exactly once, also on refusal.
    void Send(HttpRequest request, Completion onDone);
    [[nodiscard]] std::shared_ptr<HttpOperation> Get(std::string url, int timeoutMs = 5000);
    /// Done once `delay` of real time has passed: the pause of a network retry, which must not
    /// shrink when frames outrun real time. It is handed over as answers are (held between
    /// frames; a tap sees it as the request "WAIT" to "<milliseconds>" and may end it itself),
    /// and WaitIdle does not wait for it.
    [[nodiscard]] std::shared_ptr<HttpOperation> After(std::chrono::milliseconds delay);

    /// Why a request may not be sent (empty when it may): bad address, not https and not
    /// local, or a method or header that would break the request line.
    [[nodiscard]] static std::string Refusal(const HttpRequest& request);

    /// Waits until every request sent so far has been answered (its completion has run), or
    /// the limit has passed; true when idle. Headless runs, whose frames outrun real time,
    /// call it between frames so that answers arrive at the same frame on every run.
    bool WaitIdle(std::chrono::milliseconds limit);

    /// For runs whose frames must not depend on timing: from CloseAnswers (which waits for a
    /// completion under way) to the next OpenAnswers no completion runs; an answer that comes
    /// meanwhile is held, and OpenAnswers runs the held ones on its caller's thread, in the
    /// order they came. So answers reach the game between frames, never while a frame runs.
    void CloseAnswers();
    void OpenAnswers();

    /// Puts a tap between the game and the network (null: none, from now on).
    void SetTap(std::shared_ptr<HttpTap> tap);

private:
    struct Job {
        std::uint64_t number = 0;
        HttpRequest request;
        Completion onDone;
        std::string refusal;  // set when the request is answered without being sent
    };
    struct Answer {
        Job job;
        HttpResponse response;
    };

    void WorkerLoop();
    void TimerLoop();
    HttpResponse Perform(void* easy, const HttpRequest& request);
    /// Runs an answer's completion now, or holds it while answers are closed.
    void Hand(Answer answer);
    /// Runs the completion (one at a time) and counts the request answered.
    void Complete(Answer answer);

    Log& log_;
    std::mutex mutex_;
    std::mutex completionMutex_;  // completions run one at a time, in the order they are handed over
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable completed_;
    bool answersClosed_ = false;
    int completing_ = 0;       // completions running on workers
    std::deque<Answer> held_;  // answers that came while closed
    std::deque<Job> queue_;
    int unanswered_ = 0;  // queued, being performed, held or completing
    std::uint64_t sent_ = 0;
    std::multimap<std::chrono::steady_clock::time_point, Job> timers_;
    std::condition_variable timersChanged_;
    std::thread timerThread_;
    std::shared_ptr<HttpTap> tap_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
