#include "tracking/report/HttpReport.h"

#include <cstdint>
#include <limits>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/util/Format.h"

namespace tracking {

namespace {
constexpr std::size_t kShortFrameLimit = 32768;
constexpr std::size_t kMaxAnswerInLog = 200;  // an answer is the server's text: keep the line short
}  // namespace

std::string HttpReport::Frame(std::string_view payload) {
    const std::size_t n = payload.size();
    if (n + 4 < kShortFrameLimit) {
        std::string body(payload);
        body.append(4, '\0');
        return body;
    }
    const auto length = static_cast<std::uint32_t>(n + 8);
    std::string body(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8) {
        body += static_cast<char>((length >> shift) & 0xff);
    }
    body += payload;
    body.append(2, '\0');
    return body;
}

void HttpReport::HttpPost(engine::HttpClient& http, engine::Log& log, const std::string& url,
                          std::string_view payload, int timeOut) {
    if (url.empty()) {
        return;  // no endpoint configured (said once when the endpoints were read)
    }
    if (payload.size() > std::numeric_limits<std::uint32_t>::max() - 8) {
        log.Warning("HttpReport: a report of " + std::to_string(payload.size()) +
                    " bytes is too large to send");
        return;
    }
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/octet-stream"}};
    request.body = Frame(payload);
    request.timeoutMs = timeOut;
    // Checked here: the client would write a refusal as an error line, which the error
    // reporter would try to report in turn.
    if (const std::string refusal = http.Refusal(request); !refusal.empty()) {
        log.Warning("HttpReport: the report is not sent: " + refusal);
        return;
    }
    engine::Log* target = &log;
    http.Send(std::move(request), [target](const engine::HttpResponse& response) {
        if (!response.ok()) {
            const std::string content =
                response.error.empty() ? response.body.substr(0, kMaxAnswerInLog) : response.error;
            target->Info(
                engine::Format("Handle Http Callback, code:{0} content:{1}", response.status, content));
        }
    });
}

}  // namespace tracking
