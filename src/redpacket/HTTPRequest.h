#pragma once
// One request to the cash server through the engine's HTTP client, and its outcome. The
// callback runs once, on the transport's thread: with status 200 and the body; with another
// status and no body; or, when no answer came (no connection, a time-out, a refused
// address), with ERR_EXCEPTION and the reason, after the transport's error handler has been
// posted to the main thread.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace redpacket {

struct HTTPResponse {
    int statusCode = 0;
    std::string responseBytes;
    std::string error;
};

class HTTPRequest {
public:
    static constexpr int ERR_EXCEPTION = -1;

    std::string url;
    int timeout = 5000;  ///< milliseconds
    std::function<void(const HTTPResponse&)> callback;
    std::string method = "GET";  ///< upper-cased when sent
    std::string contentType;     ///< empty: no Content-Type header is sent
    long range = -1;             ///< first byte wanted; -1: the whole answer
    std::string postBuilder;     ///< the body as text, when no bytes are set
    std::optional<std::string> postBytes;
    std::map<std::string, std::string> headers;

    /// Hands the request to the engine's HTTP workers (main thread).
    void Start(engine::Engine& engine) const;
};

}  // namespace redpacket
