#pragma once
// The desktop's HTTP: requests run on a small pool of worker threads (libcurl), each worker
// keeping one handle (and so its connections) for all its requests; completions are called on
// a worker thread, one at a time, or, while answers are closed, held for the next opening.
// Retries' pauses run on a timer thread of their own. Certificates are verified; redirects are
// not followed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class Log;

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient(int workers, Log& log);
    /// Ends the transfers under way and answers every waiting request with an error.
    ~CurlHttpClient() override;

    /// Only https addresses are sent, and plain http to this machine (127.0.0.0/8, localhost,
    /// [::1]) for local servers.
    [[nodiscard]] std::string Refusal(const HttpRequest& request) const override;

    bool WaitIdle(std::chrono::milliseconds limit) override;
    void CloseAnswers() override;
    void OpenAnswers() override;

protected:
    void Transmit(HttpRequest request, Completion onDone) override;
    void StartPause(std::chrono::milliseconds delay, Completion onDone) override;

private:
    struct Job {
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
    std::condition_variable timersChanged_;
    bool answersClosed_ = false;
    int completing_ = 0;       // completions running on workers
    std::deque<Answer> held_;  // answers that came while closed
    std::deque<Job> queue_;
    std::multimap<std::chrono::steady_clock::time_point, Job> timers_;  // retries' pauses
    int unanswered_ = 0;  // queued, being performed, pausing, held or completing
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
    std::thread timerThread_;
};

}  // namespace engine
