#pragma once
// A loopback HTTP server that fails the way networks fail: it refuses, resets the connection in
// the middle of its answer, answers 500, answers bytes that are no HTTP, answers 50 MB, drips
// one byte at a time, or takes the request and stays silent. Requests to the healthy paths get a
// proper answer instead, so that one client can be failed while another works (the reports need a
// configuration that switches them on). It speaks plain sockets: the faults lie below HTTP.
//
// The network-fault tests run every client of the game against it: the configuration loader,
// the event and error reports, and (with the cash server's client) the red packets.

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
#include <string>
#include <thread>
#include <vector>

#include "support/DeadAddress.h"

namespace support {

enum class Fault { Refuse, Reset, ServerError, Garbage, Huge, Drip, Silent };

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
    /// healthy: path (without the query) → the body of a 200 answer.
    explicit FaultServer(Fault fault, std::map<std::string, std::string> healthy = {})
        : fault_(fault), healthy_(std::move(healthy)) {
        if (fault_ == Fault::Refuse && healthy_.empty()) {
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

    /// The path of the request's first line; the whole head (and a short body) is read first.
    std::string ReadRequest(int fd) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < (1u << 20) && !stopping_) {
            pollfd peer{fd, POLLIN, 0};
            if (::poll(&peer, 1, 50) <= 0) {
                continue;
            }
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            head.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t start = head.find(' ');
        const std::size_t end = head.find_first_of(" ?", start + 1);
        return start == std::string::npos || end == std::string::npos
                   ? ""
                   : head.substr(start + 1, end - start - 1);
    }

    void Serve(int fd) {
        const std::string path = ReadRequest(fd);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
        }
        if (const auto healthy = healthy_.find(path); healthy != healthy_.end()) {
            Send(
                fd,
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(healthy->second.size()) + "\r\n\r\n" + healthy->second);
            Close(fd);
            return;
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
    const std::map<std::string, std::string> healthy_;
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
