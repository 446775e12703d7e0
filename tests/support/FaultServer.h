#pragma once
// A loopback HTTP server that fails the way networks fail: it refuses, resets the connection in
// the middle of its answer, answers 500, answers bytes that are no HTTP, answers 200 with a page
// that is no answer (a captive portal's, not even UTF-8), answers 50 MB, drips one byte at a
// time, or takes the request and stays silent. It speaks plain sockets: the faults
// lie below HTTP. Its Routes keep some paths working, so that one client can be failed while
// another works (the reports need a configuration that switches them on):
//   answered             path → the body of a 200 answer, where kOwnBaseUrl stands for the
//                        server's own address (a configuration that names this server)
//   upstream             a real server (the reference server) that the other paths go to
//   failedAfterUpstream  of those, the paths whose request reaches the real server and whose
//                        answer then fails: the request is applied, the client cannot know it
//
// The network-fault tests run every client of the game against it: the configuration loader,
// the event and error reports, and the cash protocol's client of the red packets.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/DeadAddress.h"

namespace support {

enum class Fault { Refuse, Reset, ServerError, Garbage, Unreadable, Huge, Drip, Silent };

inline const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Refuse:
            return "refuses";
        case Fault::Reset:
            return "resets";
        case Fault::ServerError:
            return "answers500";
        case Fault::Garbage:
            return "answersGarbage";
        case Fault::Unreadable:
            return "answersAPortalPage";
        case Fault::Huge:
            return "answers50MB";
        case Fault::Drip:
            return "drips";
        case Fault::Silent:
            return "staysSilent";
    }
    return "";
}

class FaultServer {
public:
    /// Paths are written without their query ("/config").
    struct Routes {
        std::map<std::string, std::string> answered;
        std::string upstream;  ///< "http://127.0.0.1:<port>"; empty: every other path fails
        std::set<std::string> failedAfterUpstream;
    };
    /// In an answered body, replaced by baseUrl(): the port is known only once the server listens.
    static constexpr std::string_view kOwnBaseUrl = "{fault-server}";

    explicit FaultServer(Fault fault, Routes routes = {}) : fault_(fault), routes_(std::move(routes)) {
        if (fault_ == Fault::Refuse && routes_.answered.empty() && routes_.upstream.empty()) {
            baseUrl_ = DeadBaseUrl();
            return;
        }
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* generic = static_cast<sockaddr*>(static_cast<void*>(&address));
        ::bind(listener_, generic, sizeof address);
        ::listen(listener_, 64);
        ::getsockname(listener_, generic, &length);
        baseUrl_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        for (auto& route : routes_.answered) {
            std::string& body = route.second;
            for (std::size_t at = body.find(kOwnBaseUrl); at != std::string::npos;
                 at = body.find(kOwnBaseUrl, at + baseUrl_.size())) {
                body.replace(at, kOwnBaseUrl.size(), baseUrl_);
            }
        }
        accepter_ = std::thread([this] { Accept(); });
    }
    ~FaultServer() {
        stopping_ = true;
        if (accepter_.joinable()) {
            accepter_.join();
        }
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            for (const int fd : open_) {
                ::shutdown(fd, SHUT_RDWR);  // wakes a connection that waits
            }
            connections = std::move(connections_);
        }
        for (auto& connection : connections) {
            connection.join();
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    /// "http://127.0.0.1:<port>"
    [[nodiscard]] const std::string& baseUrl() const { return baseUrl_; }
    /// The paths asked for so far, in order (the refusing server sees none).
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    [[nodiscard]] int RequestsTo(const std::string& path) const {
        int count = 0;
        for (const std::string& asked : requests()) {
            count += asked == path ? 1 : 0;
        }
        return count;
    }

private:
    void Accept() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) {
                continue;
            }
            std::lock_guard lock(mutex_);
            open_.push_back(fd);
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    /// Waits up to `millis` for the peer or the end of the test; false once either has gone.
    bool Pause(int fd, int millis) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            pollfd peer{fd, POLLIN | POLLRDHUP, 0};
            if (::poll(&peer, 1, 10) > 0 && (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
                return false;
            }
        }
        return !stopping_;
    }

    bool Send(int fd, const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    /// One HTTP message read whole from a socket: its head, and as much body as the head's
    /// Content-Length says. Empty when the peer went first.
    std::string ReadMessage(int fd) {
        std::string message;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (message.size() < wanted && message.size() < (64u << 20) && !stopping_) {
            pollfd peer{fd, POLLIN, 0};
            if (::poll(&peer, 1, 50) <= 0) {
                continue;
            }
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            message.append(buffer, static_cast<std::size_t>(got));
            const std::size_t end = message.find("\r\n\r\n");
            if (wanted == std::string::npos && end != std::string::npos) {
                std::size_t length = 0;
                for (const char* name : {"Content-Length: ", "content-length: "}) {
                    if (const std::size_t at = message.find(name); at != std::string::npos && at < end) {
                        length = std::stoul(message.substr(at + std::strlen(name)));
                    }
                }
                wanted = end + 4 + length;
            }
        }
        return message;
    }

    static std::string PathOf(const std::string& request) {
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find_first_of(" ?", start + 1);
        return start == std::string::npos || end == std::string::npos
                   ? ""
                   : request.substr(start + 1, end - start - 1);
    }

    /// The real server's answer to the request; empty when it could not be had.
    std::string Forward(const std::string& request) {
        const int port = std::stoi(routes_.upstream.substr(routes_.upstream.rfind(':') + 1));
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        std::string answer;
        if (::connect(fd, static_cast<sockaddr*>(static_cast<void*>(&address)), sizeof address) == 0 &&
            Send(fd, request)) {
            answer = ReadMessage(fd);
        }
        ::close(fd);
        return answer;
    }

    void Serve(int fd) {
        const std::string request = ReadMessage(fd);
        const std::string path = PathOf(request);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
        }
        if (const auto answered = routes_.answered.find(path); answered != routes_.answered.end()) {
            Send(
                fd,
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(answered->second.size()) + "\r\n\r\n" + answered->second);
            Close(fd);
            return;
        }
        if (!routes_.upstream.empty()) {
            const std::string answer = Forward(request);
            if (!routes_.failedAfterUpstream.contains(path)) {
                Send(fd, answer);
                Close(fd);
                return;
            }
        }
        switch (fault_) {
            case Fault::Refuse: {  // beside healthy paths: the others are cut off at once
                const linger abort{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                break;
            }
            case Fault::Reset: {
                Send(fd,
                     "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     "4000\r\n\r\n{\"con");
                const linger abort{1, 0};  // closing now sends a reset, not an orderly end
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                break;
            }
            case Fault::ServerError:
                Send(fd,
                     "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: "
                     "5\r\n\r\noops!");
                break;
            case Fault::Garbage: {
                std::string noise(4096, '\0');
                for (std::size_t i = 0; i < noise.size(); ++i) {
                    noise[i] = static_cast<char>((i * 7919 + 13) % 251);
                }
                Send(fd, noise);
                break;
            }
            case Fault::Unreadable: {
                const std::string page = "<html><body>Sign in to the hotel network \xff\xfe</body></html>";
                Send(fd,
                     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(page.size()) + "\r\n\r\n" + page);
                break;
            }
            case Fault::Huge: {
                constexpr std::size_t kBytes = 50u << 20;
                Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBytes) + "\r\n\r\n");
                const std::string chunk(64u << 10, 'x');
                for (std::size_t sent = 0; sent < kBytes && !stopping_ && Send(fd, chunk);
                     sent += chunk.size()) {
                }
                break;
            }
            case Fault::Drip:
                Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                while (Pause(fd, 100) && Send(fd, "x")) {
                }
                break;
            case Fault::Silent:
                while (Pause(fd, 100)) {
                }
                break;
        }
        Close(fd);
    }

    void Close(int fd) {
        std::lock_guard lock(mutex_);
        std::erase(open_, fd);
        ::close(fd);
    }

    const Fault fault_;
    Routes routes_;  // settled before the first connection
    std::string baseUrl_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread accepter_;
    mutable std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> connections_;
    std::vector<std::string> requests_;
};

}  // namespace support
