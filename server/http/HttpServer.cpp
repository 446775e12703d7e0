/*
 * Accepts TCP connections on one io_context, which several threads may run, and serves HTTP
 * requests on them one after another. Impl owns the listener, the caps and the counts, and each
 * Session carries one connection through header, body, answer and the wait for the next request. A
 * session lives as long as a pending handler holds its shared pointer, and its destructor gives
 * the connection's place back to Impl. The handlers of one session share a strand, while the
 * counts that all sessions touch are under a mutex. Constructing the server binds the port, but
 * requests are served only while Run is running.
 */
#include "server/http/HttpServer.h"

// Sections: limits, the listener (accepting, caps, stopping), one connection (its requests in
// turn: headers, body, handler on a worker, answer, the wait for the next one).

#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

/// Room kept under the open-file limit for the database, the log and the listener.
constexpr std::size_t kFilesKeptFree = 128;
/// How long, and how much, a closing connection reads and drops before it is closed.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 64 * 1024 * 1024;
/// Written to a connection over a cap before it is closed.
constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
    "Content-Length: 43\r\nConnection: close\r\n\r\n{\"error\":\"too many connections; try again\"}";
// Ties the Content-Length written by hand to the body after the blank line: changing the message
// without changing the 43 stops the build.
static_assert(kBusy.size() - kBusy.find("\r\n\r\n") - 4 == 43);

/// A request the parser refused (not a deadline, nor the peer going away).
bool IsMalformed(const boost::system::error_code& ec) {
    // Tests for the category that Beast's HTTP errors share, and takes out the two that mean the
    // peer stopped sending. The header and body limits are in this category too, so callers have
    // to test for those first.
    return ec.category() == make_error_code(http::error::bad_method).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

}  // namespace

// ---- Limits ----

std::size_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because setrlimit may have been refused; the caller sizes its cap by the
        // limit really in force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

std::string PlainAddress(const std::string& address) {
    boost::system::error_code ec;
    const asio::ip::address parsed = asio::ip::make_address(address, ec);
    if (!ec && parsed.is_v6() && parsed.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, parsed.to_v6()).to_string();
    }
    return address;
}

// ---- The listener ----

class Session;

class HttpServer::Impl {
public:
    Impl(HttpLimits limits, Answer answer, Refusal refusal, Logger logger)
        : limits_(std::move(limits)),
          answer_(std::move(answer)),
          refusal_(std::move(refusal)),
          logger_(std::move(logger)),
          io_(std::max(1, limits_.workerThreads)) {
        // Without a configured cap, the open-file limit decides. 1024 files leave 1024 - 128 = 896
        // connections; at 256 files or fewer half of them is used, so the subtraction cannot reach
        // zero or wrap around.
        if (limits_.maxConnections <= 0) {
            const std::size_t files = RaiseOpenFileLimit();
            limits_.maxConnections =
                static_cast<int>(files > 2 * kFilesKeptFree ? files - kFilesKeptFree : files / 2);
        }
    }

    void Listen(const std::string& host, int port) {
        boost::system::error_code ec;
        // make_address reads numeric addresses only and looks up no names, hence the special case
        // for "localhost".
        const asio::ip::address address =
            asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
        if (ec) {
            throw std::runtime_error("Cannot listen on " + host + ": not an IP address");
        }
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
            acceptor_.bind(endpoint, ec);
        }
        if (!ec) {
            acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("Cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                     ec.message() + " (is the address on this machine, and the port free?)");
        }
        // Read back from the socket, since port 0 lets the system choose one.
        port_ = acceptor_.local_endpoint().port();
        Accept();
    }

    // The calling thread is itself a worker, so 4 worker threads mean 3 helpers, and a setting of
    // 1 or less leaves just the caller. The pending accept keeps run() from returning for lack of
    // work until the context is stopped.
    void Run() {
        std::vector<std::thread> helpers;
        for (int i = 1; i < limits_.workerThreads; ++i) {
            helpers.emplace_back([this] { io_.run(); });
        }
        io_.run();
        for (std::thread& helper : helpers) {
            helper.join();
        }
    }

    void Stop() {
        // A second caller (Run's own thread ending the server) waits until the first is done.
        std::lock_guard stopping(stopMutex_);
        // Raised before anything is closed: from here on the accept handler does not accept again
        // and Write no longer offers to keep a connection alive. Later calls find it set and
        // return.
        if (stopping_.exchange(true)) {
            return;
        }
        asio::post(io_, [this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
        });
        CloseAll();
        io_.stop();
    }

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] int OpenConnections() const {
        std::lock_guard lock(mutex_);
        return open_;
    }
    [[nodiscard]] const HttpLimits& limits() const { return limits_; }
    [[nodiscard]] bool stopping() const { return stopping_; }

    HttpResponse AnswerRequest(HttpRequest& request) {
        HttpResponse response;
        try {
            // An exception let through here would leave io_.run() and end the serving thread, so a
            // failing handler is answered with a 500 and logged like any other request.
            response = answer_(request);
        } catch (const std::exception& failure) {
            response = refusal_(500, std::string("the server failed: ") + failure.what());
        }
        Log(request, response);
        return response;
    }
    HttpResponse Refuse(const std::string& peer, int status, const std::string& reason) {
        HttpResponse response = refusal_(status, reason);
        HttpRequest request;
        request.method = "-";
        request.path = "-";
        request.remoteAddress = peer;
        Log(request, response);
        return response;
    }

    void Forget(Session* session, const std::string& peer);

private:
    void Log(const HttpRequest& request, const HttpResponse& response) {
        if (logger_) {
            logger_(request, response);
        }
    }
    void Accept() {
        // Each accepted socket gets a strand of its own, so the handlers of one connection never
        // run at the same time although several threads run the context. One accept is pending at
        // a time, and the handler starts the next.
        acceptor_.async_accept(asio::make_strand(io_),
                               [this](boost::system::error_code ec, tcp::socket socket) {
                                   if (ec == asio::error::operation_aborted || stopping_) {
                                       return;
                                   }
                                   if (ec) {
                                       // Out of files or memory for a moment: try again shortly instead of
                                       // spinning.
                                       retry_.expires_after(std::chrono::milliseconds(50));
                                       retry_.async_wait([this](boost::system::error_code waited) {
                                           if (!waited && !stopping_) {
                                               Accept();
                                           }
                                       });
                                       return;
                                   }
                                   Admit(std::move(socket));
                                   Accept();
                               });
    }
    void Admit(tcp::socket socket);
    void CloseAll();

    HttpLimits limits_;
    Answer answer_;
    Refusal refusal_;
    Logger logger_;
    // Guards perPeer_, sessions_ and open_, which the accept handler and session destructors
    // change from different threads. It is not recursive, so the last pointer to a Session must
    // not be dropped while it is held.
    mutable std::mutex mutex_;
    std::mutex stopMutex_;
    // Holds addresses with at least one open connection; an entry goes when its count falls to
    // zero, so the map does not grow with every address ever seen.
    std::unordered_map<std::string, int> perPeer_;
    // Weak pointers, so being listed does not keep a finished connection alive. The key is the raw
    // address because Forget is called from the destructor, when the weak pointer can no longer be
    // locked.
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions_;
    int open_ = 0;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    // Has to stay below the mutex and the maps. Members are destroyed in reverse order, and
    // destroying the context drops the handlers still pending, which can end sessions whose
    // destructors call Forget and use those members. The acceptor and the timer come after it
    // because they are built on it.
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    asio::steady_timer retry_{io_};
};

// ---- One connection ----

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpServer::Impl& server, tcp::socket socket, std::string peer)
        : server_(server), stream_(std::move(socket)), peer_(std::move(peer)) {}
    ~Session() { server_.Forget(this, peer_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Start() { ReadHeader(); }
    /// Ends the connection from outside its strand.
    void Close() {
        // The stream is not safe to use from two threads, so the shutdown is queued on the
        // connection's own strand. The captured pointer keeps the session alive until it has run.
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->Shut(); });
    }

private:
    const HttpLimits& limits() const { return server_.limits(); }

    /// A kept-alive connection waits for the first byte of its next request.
    void AwaitNext() {
        // A client may send its next request without waiting for the answer, and those bytes are
        // then already in the buffer. Waiting on the socket would leave them unanswered until more
        // arrived.
        if (buffer_.size() > 0) {
            ReadHeader();
            return;
        }
        // The idle time covers only the wait for a first byte; ReadHeader then replaces it with
        // the header deadline.
        stream_.expires_after(limits().idleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
                                    if (ec) {
                                        self->Shut();
                                        return;
                                    }
                                    self->buffer_.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        // A Beast parser reads one message only, so every request gets a fresh one, with its
        // limits set before the first byte is parsed. buffer_ is kept, as it may hold the start of
        // this request.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
        parser_->body_limit(limits().maxBodyBytes);
        stream_.expires_after(limits().headerTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](boost::system::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(boost::system::error_code ec) {
        // The two limits come before IsMalformed, which would also be true for them and turn a 431
        // or 413 into a 400.
        if (ec == http::error::header_limit) {
            Refuse(431, "the request's headers are larger than the server accepts");
        } else if (ec == http::error::body_limit) {
            Refuse(413, "the body is larger than the server accepts");
        } else if (IsMalformed(ec)) {
            Refuse(400, "the request is not well-formed HTTP/1.1");
        } else if (ec) {
            Shut();  // the deadline passed, or the peer went away
        } else if (parser_->is_done()) {
            // Already complete, as with a request without a body, so there is nothing further to
            // read.
            Dispatch();
        } else if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            // Such a client holds its body back until it is told to go on, so reading at once
            // could leave both sides waiting. async_write does not copy the message, so the
            // handler shares ownership of it until the write has ended.
            auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            stream_.expires_after(limits().transferTimeout);
            http::async_write(
                stream_, *go,
                [self = shared_from_this(), go](boost::system::error_code written, std::size_t) {
                    if (written) {
                        self->Shut();
                        return;
                    }
                    self->ReadBody();
                });
        } else {
            ReadBody();
        }
    }

    void ReadBody() {
        // One deadline for the whole body, not renewed as pieces arrive, so a slow sender cannot
        // stretch it.
        stream_.expires_after(limits().transferTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
                             // A chunked body announces no length in its headers, so its size can
                             // pass the limit only here, while it is being read.
                             if (ec == http::error::body_limit) {
                                 self->Refuse(413, "the body is larger than the server accepts");
                             } else if (IsMalformed(ec)) {
                                 self->Refuse(400, "the request is not well-formed HTTP/1.1");
                             } else if (ec) {
                                 self->Shut();
                             } else {
                                 self->Dispatch();
                             }
                         });
    }

    void Dispatch() {
        http::request<http::string_body> message = parser_->release();
        parser_.reset();
        // No deadline runs while the handler works; Write sets a new one for sending the answer.
        stream_.expires_never();
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        HttpRequest request;
        request.method = std::string(message.method_string());
        const std::string_view target(message.target().data(), message.target().size());
        // "/a?b=1" becomes path "/a" and query "b=1". Without a "?" substr takes the whole target
        // and the query stays empty. Neither part is percent-decoded here.
        const std::size_t question = target.find('?');
        request.path = std::string(target.substr(0, question));
        if (question != std::string_view::npos) {
            request.query = std::string(target.substr(question + 1));
        }
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.remoteAddress = peer_;
        // Answered here, on one of the serving threads: while it waits on the database, the
        // others go on with every other connection.
        Write(server_.AnswerRequest(request));
    }

    void Refuse(int status, const std::string& reason) {
        // After a refused request it is unknown where the next one would begin in the stream, so
        // the connection ends with this answer.
        keepAlive_ = false;
        Write(server_.Refuse(peer_, status, reason));
    }

    void Write(HttpResponse response) {
        answer_.emplace(static_cast<http::status>(response.status), version_ == 10 ? 10 : 11);
        // Also writes the Connection header that the request's HTTP version needs, so the client
        // learns whether it may send another request.
        answer_->keep_alive(keepAlive_ && !server_.stopping());
        if (!response.contentType.empty()) {
            answer_->set(http::field::content_type, response.contentType);
        }
        for (const auto& [name, value] : response.headers) {
            // insert, unlike set, keeps earlier fields of the same name, so a handler can send
            // several Set-Cookie headers.
            answer_->insert(name, value);
        }
        answer_->body() = std::move(response.body);
        // Works out the Content-Length from the body, so it has to follow the line that fills the
        // body.
        answer_->prepare_payload();
        stream_.expires_after(limits().transferTimeout);
        // The answer is a member because the write only refers to it. The handler therefore asks
        // keep_alive() before it resets answer_.
        http::async_write(stream_, *answer_,
                          [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
                              const bool again = !ec && self->answer_->keep_alive();
                              self->answer_.reset();
                              if (again) {
                                  self->AwaitNext();
                              } else if (!ec) {
                                  self->Linger();
                              } else {
                                  self->Shut();
                              }
                          });
    }

    /// After the last answer: no more writing, and what the client still sends (the rest of a
    /// refused body) is read and dropped for a moment, so it reads the answer instead of a reset.
    void Linger() {
        boost::system::error_code ignored;
        // Closes the sending side only: the client sees the end of the answer while its own data
        // can still be received.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        stream_.async_read_some(asio::buffer(drain_),
                                [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
                                    self->lingered_ += n;
                                    // Ends when the client closes, when the deadline passes, or
                                    // once more than 64 MiB in total have been dropped.
                                    if (ec || self->lingered_ > kLingerBytes) {
                                        self->stream_.close();
                                    } else {
                                        self->Linger();
                                    }
                                });
    }

    void Shut() {
        boost::system::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    HttpServer::Impl& server_;
    beast::tcp_stream stream_;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> answer_;
    // Target of the reads in Linger; its contents are never looked at.
    std::array<char, 16 * 1024> drain_{};
    std::size_t lingered_ = 0;
    bool keepAlive_ = false;
    unsigned version_ = 11;
};

void HttpServer::Impl::Admit(tcp::socket socket) {
    boost::system::error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    // The peer can be gone before it is admitted. Nothing has been counted yet, so dropping the
    // socket is enough.
    if (ec) {
        return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    std::string peer = PlainAddress(remote.address().to_string());
    // A cap of 0 or less switches the limit per peer off. The exempt peers are compared as text,
    // so they must be written the way PlainAddress gives them.
    const bool capped = limits_.connectionsPerPeer > 0 &&
                        std::find(limits_.uncappedPeers.begin(), limits_.uncappedPeers.end(), peer) ==
                            limits_.uncappedPeers.end();
    {
        std::lock_guard lock(mutex_);
        // Looking the peer up creates an entry with 0 when there is none. If the connection is
        // refused, that empty entry is removed again, and the reference is not used after that.
        int& fromPeer = perPeer_[peer];
        if (open_ >= limits_.maxConnections || (capped && fromPeer >= limits_.connectionsPerPeer)) {
            if (fromPeer == 0) {
                perPeer_.erase(peer);
            }
            // A short refusal the client can read, without waiting on it.
            static_cast<void>(
                ::send(socket.native_handle(), kBusy.data(), kBusy.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
            socket.close(ec);
            return;
        }
        // Counted under the same lock as the check, so two connections cannot both take the last
        // place.
        ++fromPeer;
        ++open_;
    }
    // Made with the lock released. From here on the session's destructor undoes the two counts,
    // through Forget, which takes the lock itself.
    auto session = std::make_shared<Session>(*this, std::move(socket), peer);
    {
        std::lock_guard lock(mutex_);
        sessions_.emplace(session.get(), session);
    }
    // Called only now that a shared pointer owns the session, because the handlers it starts rely
    // on shared_from_this().
    session->Start();
}

void HttpServer::Impl::Forget(Session* session, const std::string& peer) {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
    --open_;
    // The count drops by one for each connection that ends: a peer with 2 goes to 1 and keeps its
    // entry, and the next one to end removes it.
    if (const auto it = perPeer_.find(peer); it != perPeer_.end() && --it->second <= 0) {
        perPeer_.erase(it);
    }
}

void HttpServer::Impl::CloseAll() {
    // Declared outside the locked block on purpose. These may turn out to be the last pointers to
    // a session, and dropping one under the lock would run Forget, which would wait for the same
    // mutex forever.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, weak] : sessions_) {
            if (auto session = weak.lock()) {
                open.push_back(std::move(session));
            }
        }
    }
    for (const auto& session : open) {
        session->Close();
    }
}

// ---- The face ----

HttpServer::HttpServer(const std::string& host, int port, HttpLimits limits, Answer answer, Refusal refusal,
                       Logger logger)
    : impl_(std::make_unique<Impl>(std::move(limits), std::move(answer), std::move(refusal),
                                   std::move(logger))) {
    // Listens during construction, so an address that cannot be bound throws here and no server
    // object exists; afterwards port() gives the real port.
    impl_->Listen(host, port);
}

HttpServer::~HttpServer() {
    // Stop does not wait for Run to return. A thread that is in Run must have left it before the
    // server is destroyed, since Impl goes right after this.
    Stop();
}

int HttpServer::port() const {
    return impl_->port();
}

void HttpServer::Run() {
    impl_->Run();
}

void HttpServer::Stop() {
    impl_->Stop();
}

int HttpServer::OpenConnections() const {
    return impl_->OpenConnections();
}

}  // namespace server
