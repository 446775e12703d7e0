#pragma once
// The fire-and-forget POST of the game's reports. The body is framed:
//   payload + 4 < 32768:  the payload, then four zero bytes;
//   otherwise:            two zero bytes, payload + 8 as a 32-bit big-endian number, the
//                         payload, then two zero bytes.
// Nothing comes back to the caller and nothing is retried. A report's own failure is
// written as a warning or an info line, never as an error, so the error reporter cannot
// be set off by its own posts.

#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class Log;
}  // namespace engine

namespace tracking {

class HttpReport {
public:
    static constexpr int kDefaultTimeOut = 5000;

    std::string severUrl;           ///< the endpoint; empty: nothing is sent
    int timeOut = kDefaultTimeOut;  ///< request time-out in milliseconds

    /// The body for a payload, as framed above.
    [[nodiscard]] static std::string Frame(std::string_view payload);

    /// Frames the payload and posts it to url on the HTTP workers; returns at once.
    static void HttpPost(engine::HttpClient& http, engine::Log& log, const std::string& url,
                         std::string_view payload, int timeOut);
};

}  // namespace tracking
