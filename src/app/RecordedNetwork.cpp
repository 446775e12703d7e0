/*
 * Records the network answers of a session and plays them back through the engine's HTTP tap.
 * AnswerRecorder turns each finished request into a RecordedAnswer, and ToJson and ParseAnswer
 * carry it to a line and back. In a replay, Take parks the completion of each request under its
 * key, and BeforeFrame later pairs it with the recorded answer.
 */
#include "app/RecordedNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/util/Base64.h"

namespace app {

namespace {
constexpr const char* kEvent = "answer";
constexpr const char* kPause = "WAIT";  // engine::HttpClient::After
}  // namespace

std::string RequestKey(const engine::HttpRequest& request) {
    // Without a '?' or '#' the search gives npos and substr keeps the whole address.
    return request.method + " " + request.url.substr(0, request.url.find_first_of("?#"));
}

nlohmann::json ToJson(const RecordedAnswer& answer) {
    // The body may hold any bytes, while JSON strings are UTF-8, so it travels as Base64.
    return {{"frame", answer.frame},
            {"event", kEvent},
            {"request", answer.request},
            {"status", answer.response.status},
            {"body", engine::Base64Encode(answer.response.body)},
            {"error", answer.response.error}};
}

std::optional<RecordedAnswer> ParseAnswer(const nlohmann::json& line, std::string& error) {
    const auto text = [&line](const char* key) -> const std::string* {
        const auto it = line.find(key);
        return it != line.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const auto frame = line.find("frame");
    const auto status = line.find("status");
    const std::string* request = text("request");
    const std::string* body = text("body");
    const std::string* failure = text("error");
    std::optional<std::string> bytes = body != nullptr ? engine::Base64Decode(*body) : std::nullopt;
    // Everything is checked before anything is used, so the pointers and iterators below can be
    // dereferenced. An empty body or error is valid; a missing one is not.
    if (frame == line.end() || !frame->is_number_unsigned() || status == line.end() ||
        !status->is_number_integer() || request == nullptr || failure == nullptr || !bytes) {
        error = "an answer of the network that is not written as the game writes one";
        return std::nullopt;
    }
    const long long stamp = frame->get<long long>();
    const long long code = status->get<long long>();
    // An unsigned frame beyond the range of long long comes out negative from get, which is how
    // the first test can fail.
    if (stamp < 0 || code < 0 || code > 999) {
        error = "an answer of the network with a frame or status out of range";
        return std::nullopt;
    }
    RecordedAnswer answer;
    answer.frame = stamp;
    answer.request = *request;
    answer.response.status = static_cast<int>(code);
    answer.response.body = std::move(*bytes);
    answer.response.error = *failure;
    return answer;
}

void AnswerRecorder::Answered(std::uint64_t, const engine::HttpRequest& request,
                              const engine::HttpResponse& response) {
    // Pauses are left out because AnswerReplay ends them itself and would find no waiting request
    // for them.
    if (request.method != kPause) {
        write_(RecordedAnswer{frame_.load(), RequestKey(request), response});
    }
}

bool AnswerReplay::Take(std::uint64_t, const engine::HttpRequest& request, engine::HttpCompletion& onDone) {
    if (request.method == kPause) {
        // A retry's pause in real time ends at once: the game time it also waits is the
        // recording's, so the request after it goes no later than it went, and waits there for
        // its recorded answer.
        engine::HttpResponse over;
        over.status = 200;
        onDone(std::move(over));
        return true;
    }
    std::lock_guard lock(mutex_);
    // Requests with the same key queue up, and the oldest is answered first.
    waiting_[RequestKey(request)].push_back(std::move(onDone));
    return true;
}

void AnswerReplay::BeforeFrame(long long frame) {
    // The answers must be in ascending order of frame, as the loop stops at the first later one.
    // With frames 3, 3 and 5, BeforeFrame(3) hands over two and leaves the third.
    while (next_ < answers_.size() && answers_[next_].frame <= frame) {
        RecordedAnswer& answer = answers_[next_++];
        engine::HttpCompletion onDone;
        {
            // The lock covers only the queue. The completion runs after it is released, because it
            // may send another request, and Take would then lock the same mutex again on this
            // thread.
            std::lock_guard lock(mutex_);
            auto& waiting = waiting_[answer.request];
            if (!waiting.empty()) {
                onDone = std::move(waiting.front());
                waiting.pop_front();
            }
        }
        // next_ has already moved on, so this answer is dropped and a request that comes later
        // does not get it.
        if (!onDone) {
            log_.Warning("Replay: the recording answers \"" + answer.request +
                         "\", which this replay has not asked for: it plays differently from the session");
            continue;
        }
        // Moving the response out is fine because next_ never goes back to this entry.
        onDone(std::move(answer.response));
    }
}

}  // namespace app
