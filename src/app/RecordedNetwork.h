#pragma once
// The network in a recorded session. While a session is recorded, every answer the game is
// handed (which request, its status, body and error, and the frame before which it came) is a
// line of the recording:
//
//   {"frame":N,"event":"answer","request":"POST http://127.0.0.1:8787/login","status":200,
//    "body":"<base64>","error":""}
//
// A replay answers the game's requests from those lines, before the same frames and in the
// same order, and opens no connection: what the server said is played back as it was said. A
// request is matched to the first recorded answer of the same method and address (the query
// aside, which carries the time); one the recording never answered stays unanswered. The
// real-time part of a retry's pause (engine::HttpClient::After) is not recorded: in a replay it
// is over at once, so the retry goes no later than it went and meets its recorded answer.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/HttpClient.h"

namespace engine {
class Log;
}

namespace app {

struct RecordedAnswer {
    long long frame = 0;  ///< handed to the game before this frame
    std::string request;  ///< "METHOD address", the address without its query
    engine::HttpResponse response;
};

/// The line of an answer, and back; none (with the fault in error) when the line is not one.
[[nodiscard]] nlohmann::json ToJson(const RecordedAnswer& answer);
[[nodiscard]] std::optional<RecordedAnswer> ParseAnswer(const nlohmann::json& line, std::string& error);
/// What identifies a request in a recording.
[[nodiscard]] std::string RequestKey(const engine::HttpRequest& request);

/// Writes every answer as it is handed over, stamped with the frame set before the handing.
class AnswerRecorder final : public engine::HttpTap {
public:
    explicit AnswerRecorder(std::function<void(const RecordedAnswer&)> write) : write_(std::move(write)) {}
    /// The frame the answers handed from now on come before (main thread, before each frame).
    void SetFrame(long long frame) { frame_ = frame; }

    bool Take(std::uint64_t, const engine::HttpRequest&, engine::HttpCompletion&) override { return false; }
    void Answered(std::uint64_t number, const engine::HttpRequest& request,
                  const engine::HttpResponse& response) override;

private:
    std::function<void(const RecordedAnswer&)> write_;
    std::atomic<long long> frame_{0};
};

/// Answers every request from a recording; nothing reaches the network.
class AnswerReplay final : public engine::HttpTap {
public:
    AnswerReplay(std::vector<RecordedAnswer> answers, engine::Log& log)
        : answers_(std::move(answers)), log_(log) {}

    /// Hands over the answers recorded before this frame (main thread).
    void BeforeFrame(long long frame);

    bool Take(std::uint64_t number, const engine::HttpRequest& request,
              engine::HttpCompletion& onDone) override;
    void Answered(std::uint64_t, const engine::HttpRequest&, const engine::HttpResponse&) override {}

private:
    std::vector<RecordedAnswer> answers_;
    std::size_t next_ = 0;
    engine::Log& log_;
    std::mutex mutex_;  // requests may be sent from any thread
    std::map<std::string, std::deque<engine::HttpCompletion>> waiting_;
};

}  // namespace app
