#pragma once
// A configuration server on a random loopback port: it answers GET /config with what the test
// sets (the answer may change during a test) and keeps the version and time of every request.
// A stalled answer holds each request until the test sets another answer or the server stops.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace support {

class ConfigServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool stall = false;  ///< hold the request until the next SetAnswer or the server's end
    };

    ConfigServer() {
        server_.Get("/config", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            queries_.push_back(request.get_param_value("version") + "|" + request.get_param_value("time"));
            if (answer_.stall) {
                released_.wait_for(lock, std::chrono::seconds(30),
                                   [this] { return stopping_ || !answer_.stall; });
            }
            response.status = answer_.status;
            response.set_content(answer_.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ConfigServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void SetAnswer(Answer answer) {
        {
            std::lock_guard lock(mutex_);
            answer_ = std::move(answer);
        }
        released_.notify_all();
    }
    [[nodiscard]] std::vector<std::string> queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }
    [[nodiscard]] std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    Answer answer_;
    std::vector<std::string> queries_;
};

}  // namespace support
