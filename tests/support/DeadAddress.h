#pragma once
// A loopback address where nothing listens, for requests that must fail at once. Its port is
// bound by this process for the whole run and never listened on, so a connection there is
// refused whatever else runs on the machine (a player's own server included).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace support {

/// A port bound and kept, never listened on.
class DeadPort {
public:
    DeadPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        auto* generic = static_cast<sockaddr*>(static_cast<void*>(&address));
        if (fd_ >= 0 && ::bind(fd_, generic, sizeof(address)) == 0 &&
            ::getsockname(fd_, generic, &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~DeadPort() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;

    /// 0 when no port could be bound.
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// "http://127.0.0.1:<port>" of the process's dead port.
inline std::string DeadBaseUrl() {
    static const DeadPort port;
    return port.BaseUrl();
}

}  // namespace support
