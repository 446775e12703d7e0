// A routine awaiting a real request to a server on this machine: the answer is completed on
// the HTTP worker thread and picked up by the routine on the main thread.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "MotionFixture.h"
#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

class ConfigServer {
public:
    ConfigServer() {
        server_.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"Data":[]})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct Answer {
    bool arrived = false;
    long long frame = 0;
    engine::HttpResponse response;
};

engine::Routine LoadConfig(engine::Engine* engine, std::string url, Answer* answer) {
    answer->response = co_await engine::WaitFor(engine->http().Get(std::move(url)));
    answer->arrived = true;
    answer->frame = engine->time().frameCount;
}

class RoutineHttpTest : public MotionTest {};

TEST_F(RoutineHttpTest, ARoutineAwaitsARealRequestAcrossFrames) {
    ConfigServer server;
    auto& host = Make("ConfigLoader");
    Answer answer;
    routines().Start(host, LoadConfig(&engine(), server.Url("/config"), &answer));
    // Frames go on while the request is under way; bounded so a broken client cannot hang.
    for (int i = 0; i < 5000 && !answer.arrived; ++i) {
        engine().RunFrame();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer.arrived);
    EXPECT_GE(answer.frame, 1);
    EXPECT_TRUE(answer.response.ok());
    EXPECT_EQ(answer.response.body, R"({"Data":[]})");
    EXPECT_EQ(routines().RunningCount(), 0);
}

}  // namespace
