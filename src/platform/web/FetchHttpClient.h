#pragma once
// The page's HTTP: every request goes to the browser's fetch, with the game's method, headers
// and body unchanged; the answer comes back on the page's one thread between frames, where
// its completion runs. Sent are https addresses, plain http to this machine, and the page's
// own origin (whatever its scheme: the server that serves the page answers the game too).
// Redirects are refused, as on the desktop; every request has a time-out.

#include <chrono>
#include <map>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {
class Log;
}

namespace platform_web {

class FetchHttpClient final : public engine::HttpClient {
public:
    explicit FetchHttpClient(engine::Log& log);
    /// Answers every request still under way with an error; their fetches are left to end.
    ~FetchHttpClient() override;

    [[nodiscard]] std::string Refusal(const engine::HttpRequest& request) const override;
    /// The page cannot wait: true when every answer is in, at once.
    bool WaitIdle(std::chrono::milliseconds limit) override;
    /// Answers reach the game between frames anyway: nothing to hold back.
    void CloseAnswers() override {}
    void OpenAnswers() override {}

    /// Where the browser puts an answer's bytes (or the error's text): the buffer of request id.
    char* AnswerBuffer(int id, int length);
    /// The answer has arrived: status 0 means no answer (the buffer holds why).
    void Answer(int id, int status);

protected:
    void Transmit(engine::HttpRequest request, Completion onDone) override;

private:
    struct Pending {
        std::string method;
        std::string url;
        Completion onDone;
        std::string bytes;
        bool refused = false;
    };
    void Complete(Pending pending, engine::HttpResponse response);

    engine::Log& log_;
    const int handle_;  // how the browser's callbacks find this client
    int nextId_ = 1;
    std::map<int, Pending> pending_;
};

}  // namespace platform_web
