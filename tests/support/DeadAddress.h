#pragma once
// A loopback address where nothing listens, for requests that must fail at once.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace support {

/// "http://127.0.0.1:<port>" of a port bound once and released, never listened on.
inline std::string DeadBaseUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 9;  // discard: refused on almost every machine, if the probe fails
    auto* generic = static_cast<sockaddr*>(static_cast<void*>(&address));
    if (fd >= 0 && ::bind(fd, generic, sizeof(address)) == 0 && ::getsockname(fd, generic, &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace support
