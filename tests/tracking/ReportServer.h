#pragma once
// A report server on a random loopback port: keeps the raw body of every POST to "/event"
// and "/MusicError", in arrival order.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ReportServer {
public:
    ReportServer() {
        for (const char* path : {"/event", "/MusicError"}) {
            server_.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex_);
                bodies_[path].push_back(request.body);
                response.set_content("ok", "text/plain");
            });
        }
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ReportServer() {
        server_.stop();
        thread_.join();
    }
    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;

    [[nodiscard]] std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// The bodies posted to path so far, as they arrived (framing included).
    [[nodiscard]] std::vector<std::string> Bodies(const std::string& path) {
        std::lock_guard lock(mutex_);
        return bodies_[path];
    }
    /// The payloads posted to path: the bodies without their framing.
    [[nodiscard]] std::vector<std::string> Payloads(const std::string& path) {
        std::vector<std::string> payloads;
        for (const std::string& body : Bodies(path)) {
            payloads.push_back(Unframe(body));
        }
        return payloads;
    }

    /// The payload of a framed body (short form: four zeros after; long form: six bytes before, two after).
    [[nodiscard]] static std::string Unframe(const std::string& body) {
        if (body.size() >= 32768 + 4) {  // a payload of n bytes with n + 4 >= 32768 is framed long
            return body.substr(6, body.size() - 8);
        }
        return body.size() >= 4 ? body.substr(0, body.size() - 4) : body;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> bodies_;
};
