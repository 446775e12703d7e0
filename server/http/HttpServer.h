#pragma once
// The server's connections: an event-driven HTTP/1.1 listener that holds each connection to
// bounds, so slow or idle clients cannot take what well-behaved ones need. A connection must
// send its request line and headers within a short deadline, may wait only so long between
// requests, and counts against a cap per peer address and a cap in all. A connection waiting
// costs no thread: a pool of threads serves every connection, a handler waiting on the database
// holds only its own thread, and answers go out with TCP_NODELAY.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/http/HttpMessage.h"

namespace server {

struct HttpLimits {
    /// From a connection's start, or from the first byte of a later request, to the end of
    /// its headers; a client still sending them then is dropped.
    std::chrono::milliseconds headerTimeout{5000};
    /// Least time a kept-alive connection may wait for its next request.
    std::chrono::milliseconds idleTimeout{5000};
    /// Reading a request's body, and writing an answer.
    std::chrono::milliseconds transferTimeout{10000};
    std::size_t maxBodyBytes = 1024 * 1024;
    std::size_t maxHeaderBytes = 16 * 1024;
    /// Open connections from one peer address; 0: no cap.
    int connectionsPerPeer = 64;
    /// Addresses not capped per peer (a front that carries many clients' requests).
    std::vector<std::string> uncappedPeers;
    /// Open connections in all; 0: what the process's open-file limit leaves room for.
    int maxConnections = 0;
    /// Threads serving the connections and running their handlers (which may wait on the
    /// database).
    int workerThreads = 16;
};

/// Raises the process's soft limit of open files to its hard limit, so thousands of
/// connections fit; returns the limit now in force.
std::size_t RaiseOpenFileLimit();

/// "127.0.0.1" for "::ffff:127.0.0.1"; other addresses as they are.
[[nodiscard]] std::string PlainAddress(const std::string& address);

class HttpServer {
public:
    /// Answers a whole request (on one of the serving threads).
    using Answer = std::function<HttpResponse(HttpRequest&)>;
    /// The answer to a request refused before it reached the handlers (400, 413, 431, 503).
    using Refusal = std::function<HttpResponse(int status, const std::string& reason)>;
    /// Told of every answer, after it was made.
    using Logger = std::function<void(const HttpRequest&, const HttpResponse&)>;

    /// Binds and listens on HOST:PORT (0: any free port); throws std::runtime_error.
    HttpServer(const std::string& host, int port, HttpLimits limits, Answer answer, Refusal refusal,
               Logger logger);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    [[nodiscard]] int port() const;
    /// Serves on this thread and one more until Stop; returns at once when Stop came first.
    void Run();
    /// Stops accepting, closes every connection and lets running handlers end. Any thread.
    void Stop();
    /// Connections open now.
    [[nodiscard]] int OpenConnections() const;

    class Impl;  ///< the listener and its connections, in HttpServer.cpp

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
