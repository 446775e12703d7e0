#pragma once
// A cash server on a random loopback port that answers what the test scripts, path by path,
// and keeps every request it was sent exactly as it arrived: its path, its body bytes and the
// headers the game sets. It also serves the red-packet documents ("/duvo/redpacket/<version>.json")
// the test puts up. Unscripted paths and versions answer 404.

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
        std::chrono::milliseconds delay{0};  ///< how long the server thinks before it answers
    };

    CashServer() {
        server_.Post(R"(/+(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1].str();
            Answer answer{404, "", {}};
            {
                std::lock_guard lock(mutex_);
                requests_.push_back({path, request.body, request.get_header_value("gamePackage"),
                                     request.get_header_value("deviceudid"),
                                     request.has_header("Content-Type")});
                if (const auto scripted = answers_.find(path); scripted != answers_.end()) {
                    answer = scripted->second;
                }
            }
            std::this_thread::sleep_for(answer.delay);
            response.status = answer.status;
            if (!answer.body.empty()) {
                response.set_content(answer.body, "application/json");
            }
        });
        server_.Get(R"(/duvo/redpacket/(.+)\.json)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        std::lock_guard lock(mutex_);
                        const std::string version = request.matches[1].str();
                        documentAsks_.push_back(version);
                        const auto document = documents_.find(version);
                        if (document == documents_.end()) {
                            response.status = 404;
                            return;
                        }
                        response.set_content(document->second, "application/json");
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
    void Reply(const std::string& path, const std::string& body, int status = 200,
               std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(mutex_);
        answers_[path] = {status, body, delay};
    }

    /// Serves the red-packet document of that version ("1.1.0", "test/1.1.0") from now on.
    void Document(const std::string& version, const std::string& body) {
        std::lock_guard lock(mutex_);
        documents_[version] = body;
    }
    /// The versions of the red-packet document asked for, in order.
    [[nodiscard]] std::vector<std::string> DocumentAsks() {
        std::lock_guard lock(mutex_);
        return documentAsks_;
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
    std::map<std::string, std::string> documents_;
    std::vector<std::string> documentAsks_;
};

}  // namespace support
