#pragma once
// The desktop's HTTP: requests run on a small pool of worker threads (libcurl), completions
// are called on a worker thread. Certificates are verified; redirects are not followed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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

    void Send(HttpRequest request, Completion onDone) override;
    /// Only https addresses are sent, and plain http to this machine (127.0.0.0/8, localhost,
    /// [::1]) for local servers.
    [[nodiscard]] std::string Refusal(const HttpRequest& request) const override;

    bool WaitIdle(std::chrono::milliseconds limit) override;
    void CloseAnswers() override;
    void OpenAnswers() override;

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
