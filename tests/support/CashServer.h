#pragma once
// A cash server on a random loopback port that answers what the test scripts, path by path,
// and keeps every request it was sent exactly as it arrived: its path, its body bytes and the
// headers the game sets. Unscripted paths answer 404.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

class CashServer {
public:
    struct Request {
        std::string path;  ///< without the leading slashes ("login")
        std::string body;
        std::string gamePackage;
        std::string deviceudid;
        bool hasContentType = false;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    CashServer() {
        server_.Post(R"(/+(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            const std::string path = request.matches[1].str();
            requests_.push_back({path, request.body, request.get_header_value("gamePackage"),
                                 request.get_header_value("deviceudid"), request.has_header("Content-Type")});
            const auto answer = answers_.find(path);
            if (answer == answers_.end()) {
                response.status = 404;
                return;
            }
            response.status = answer->second.status;
            response.set_content(answer->second.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~CashServer() {
        server_.stop();
        thread_.join();
    }
    CashServer(const CashServer&) = delete;
    CashServer& operator=(const CashServer&) = delete;

    /// The base address the game joins its paths to ("http://127.0.0.1:port").
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// What requests to that path are answered from now on.
    void Reply(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard lock(mutex_);
        answers_[path] = {status, body};
    }

    [[nodiscard]] std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    /// The requests to one path, in arrival order.
    [[nodiscard]] std::vector<Request> Requests(const std::string& path) {
        std::vector<Request> matching;
        for (Request& request : Requests()) {
            if (request.path == path) {
                matching.push_back(std::move(request));
            }
        }
        return matching;
    }
    [[nodiscard]] int Count(const std::string& path) { return static_cast<int>(Requests(path).size()); }
    void Forget() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
};

}  // namespace support
