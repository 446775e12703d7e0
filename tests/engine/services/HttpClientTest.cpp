/*
 * Runs an HTTP client against a real server in the same process, so that sockets, time limits and
 * threads take part as they do in use. A request goes in with a completion, or becomes an
 * operation to poll; the tests block on the answer, wait for the client to be idle, or hold
 * answers back and open them again. Answers come from the network, from a tap standing in front of
 * it, or from the client itself when it refuses or cancels. Each test gets its own log, server and
 * client, and they are torn down client first.
 */
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// A real HTTP server on 127.0.0.1 at a free port, for the length of one test.
class LocalServer {
public:
    // Routes are registered and the port is bound before the listening thread starts, so port_ is
    // set by the time anyone can ask for an address.
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that the request has reached the server
            // while its answer is still outstanding.
            slowArrived_.fetch_add(1);
            // Answers only after the test lets it (or after a long while).
            for (int i = 0; i < 500 && !release_.load(); ++i) {
                // 500 rounds of 10 ms hold the answer for about 5 seconds at most; once release_
                // is set, the handler ends within one round.
                std::this_thread::sleep_for(10ms);
            }
            res.set_content("late", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Token, content type and body are joined by bars, so one comparison covers both
            // headers and the exact bytes of the body.
            res.set_content(
                req.get_header_value("X-Token") + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                "application/octet-stream");
        });
        server_.Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
            std::string names;
            for (const auto& [name, value] : req.headers) {
                names += name + ";";
            }
            res.set_content(names, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the loop to run, because a very short test could otherwise reach stop() before
        // there is anything to stop, and the join would then hang.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    // The release comes first: the server finishes its running handlers before the thread ends, so
    // a /slow request still sleeping would hold up the join for seconds.
    ~LocalServer() {
        release_ = true;
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] int slowArrived() const { return slowArrived_.load(); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Atomic, like the counter below, because the handlers use them on the server's threads while
    // the test reads or sets them on its own.
    std::atomic<bool> release_{false};
    std::atomic<int> slowArrived_{0};
};

class HttpClientTest : public ::testing::Test {
protected:
    // Blocks until the completion has run, and returns refusals and transport errors like any
    // other answer. Don't use it while answers are closed: the completion would wait for an
    // opening that this blocked thread can't make. A completion called twice would throw, as a
    // promise takes one value.
    HttpResponse Send(HttpRequest request) {
        std::promise<HttpResponse> answer;
        auto future = answer.get_future();
        client_.Send(std::move(request),
                     [&answer](HttpResponse response) { answer.set_value(std::move(response)); });
        return future.get();
    }
    HttpResponse Get(const std::string& url, int timeoutMs = 5000) {
        HttpRequest request;
        request.url = url;
        request.timeoutMs = timeoutMs;
        return Send(std::move(request));
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // client ends while the server and the log still exist, and the capture leaves the log before
    // the log goes.
    Log log_;
    support::LogCapture capture_{log_};
    LocalServer server_;
    CurlHttpClient client_{2, log_};
};

TEST_F(HttpClientTest, AnswersOfTheServerArriveWithTheirStatus) {
    const HttpResponse ok = Get(server_.Url("/ok"));
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");

    // A status of 500 is still an answer: ok() is false, but the body is kept and error stays
    // empty. That is how callers tell it from a transport failure.
    const HttpResponse fail = Get(server_.Url("/fail"));
    EXPECT_FALSE(fail.ok());
    EXPECT_EQ(fail.status, 500);
    EXPECT_EQ(fail.body, "boom");
    EXPECT_TRUE(fail.error.empty());

    const HttpResponse empty = Get(server_.Url("/empty"));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.body, "");

    EXPECT_EQ(Get(server_.Url("/missing")).status, 404);
    EXPECT_TRUE(Get("http://localhost:" + std::to_string(server_.port()) + "/ok").ok());
}

TEST_F(HttpClientTest, ABinaryPostArrivesIntactWithItsHeaders) {
    HttpRequest request;
    request.method = "POST";
    request.url = server_.Url("/echo");
    // The length is given because a plain literal would end at the first zero byte: 7 characters
    // of JSON, 4 zeros and 2 high bytes make 13.
    request.body = std::string("{\"a\":1}\0\0\0\0\xff\x01", 13);
    request.headers = {{"X-Token", "abc 123"}, {"Content-Type", "application/octet-stream"}};
    // Send takes its own copy, so the request keeps its address and headers for the second, larger
    // round.
    const HttpResponse response = Send(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "abc 123|application/octet-stream|" + request.body);
    // The 33 bytes before the body are the token (7), a bar, the content type (24) and another
    // bar.
    EXPECT_EQ(response.body.size(), 33u + 13u);

    request.body.assign(200000, '\0');  // large enough for a 100-continue, which must not stall it
    EXPECT_EQ(Send(request).body.size(), 33u + 200000u);
}

TEST_F(HttpClientTest, APostWithoutAContentTypeIsSentWithoutOne) {
    HttpRequest request;
    request.method = "POST";
    request.url = server_.Url("/headers");
    request.body = std::string("{}\0\0\0\0", 6);
    request.headers = {{"gamePackage", "com.example"}};
    const HttpResponse response = Send(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_NE(response.body.find("gamePackage;"), std::string::npos) << response.body;
    // libcurl adds a form content type to a POST by itself unless told not to, so the absence has
    // to be checked at the server's end.
    EXPECT_EQ(response.body.find("Content-Type"), std::string::npos) << response.body;
}

TEST_F(HttpClientTest, TransportFailuresAreErrorResponses) {
    // The limit of 200 ms runs out long before the handler gives up waiting by itself.
    const HttpResponse late = Get(server_.Url("/slow"), 200);
    EXPECT_FALSE(late.ok());
    EXPECT_FALSE(late.error.empty());
    EXPECT_EQ(late.body, "");

    // A server that has come and gone leaves a port number where most likely nobody listens, so
    // the connection is refused.
    int closedPort = 0;
    {
        LocalServer gone;
        closedPort = gone.port();
    }
    const HttpResponse refused = Get("http://127.0.0.1:" + std::to_string(closedPort) + "/ok");
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(capture_.HasAny(LogLevel::Info)) << "each failure is in the log, not on the terminal";
}

TEST_F(HttpClientTest, AddressesThatAreNeitherHttpsNorLocalAreNeverSent) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // With https the host is free, and the scheme may be in capitals. Plain http is for loopback
    // alone: 127.x.x.x, localhost and [::1]. The whole host counts, so 127.0.0.1.example.com is
    // refused although it begins like a local address.
    const Case cases[] = {
        {"https://example.com/config", true},
        {"HTTPS://Example.com:8443/x?y=1", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.5.6.7/x", true},
        {"http://localhost/x", true},
        {"http://LOCALHOST:1/x", true},
        {"http://[::1]:8080/x", true},
        {"http://example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://128.0.0.1/x", false},
        {"http://[::2]/x", false},
        {"http://localhost.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
        {"", false},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        // Refusal gives the reason as text, empty when the request may go. It sends nothing, so
        // the allowed outside addresses aren't contacted here.
        EXPECT_EQ(client_.Refusal(request).empty(), c.allowed) << c.url;
    }

    const HttpResponse response = Get("http://example.com/secret?key=hidden");
    EXPECT_FALSE(response.ok());
    EXPECT_NE(response.error.find("refused"), std::string::npos);
    EXPECT_TRUE(capture_.Has(LogLevel::Error, "http://example.com/secret"));
    EXPECT_FALSE(capture_.Has(LogLevel::Error, "hidden"));  // the query may carry keys
}

TEST_F(HttpClientTest, MethodsAndHeadersThatWouldBreakTheRequestAreRefused) {
    HttpRequest request;
    request.url = server_.Url("/ok");
    // A line break inside a value would end the header and start a second one on the wire.
    request.headers = {{"X-Token", "a\r\nX-Injected: 1"}};
    EXPECT_NE(Send(request).error, "");
    request.headers = {{"Bad Name", "a"}};
    EXPECT_NE(Send(request).error, "");
    // Cleared so that the method is the one thing left to refuse.
    request.headers.clear();
    request.method = "GET /ok HTTP/1.1\r\n";
    EXPECT_NE(Send(request).error, "");
}

TEST_F(HttpClientTest, AnOperationIsPolledUntilDone) {
    const auto operation = client_.Get(server_.Url("/ok"));
    while (!operation->done()) {
        std::this_thread::sleep_for(1ms);  // a frame
    }
    EXPECT_TRUE(operation->response().ok());
    EXPECT_EQ(operation->response().body, "hello");
}

TEST_F(HttpClientTest, WaitIdleReturnsOnceEveryAnswerIsIn) {
    EXPECT_TRUE(client_.WaitIdle(0ms));
    std::vector<std::shared_ptr<HttpOperation>> operations;
    for (int i = 0; i < 4; ++i) {
        operations.push_back(client_.Get(server_.Url("/ok")));
    }
    // Idle means that the completions have run, so the operations can be read afterwards without
    // polling.
    ASSERT_TRUE(client_.WaitIdle(5s));
    for (const auto& operation : operations) {
        EXPECT_TRUE(operation->done());
    }
    // By then the completions are gone too, with everything they held.
    struct Held {
        std::atomic<bool>& released;
        ~Held() {
            std::this_thread::sleep_for(10ms);  // a slow release must not outlast WaitIdle
            released = true;
        }
    };
    std::atomic<bool> released{false};
    HttpRequest request;
    request.url = server_.Url("/ok");
    // The completion does nothing but own a Held. If WaitIdle returned after calling it but before
    // destroying it, the 10 ms sleep in the destructor would leave released false below.
    client_.Send(std::move(request), [held = std::make_shared<Held>(released)](HttpResponse) {});
    ASSERT_TRUE(client_.WaitIdle(5s));
    EXPECT_TRUE(released);

    const auto slow = client_.Get(server_.Url("/slow"), 300);
    EXPECT_FALSE(client_.WaitIdle(20ms));  // a limit, not a hang
    EXPECT_FALSE(slow->done());
}

// A headless run closes the answers while a frame runs: one that comes meanwhile waits for the
// next opening, and a client that ends still answers what it holds.
TEST_F(HttpClientTest, AnswersThatComeWhileClosedWaitForTheNextOpening) {
    client_.CloseAnswers();
    const auto held = client_.Get(server_.Url("/ok"));
    // 200 ms is ample for a local answer, so what keeps the client busy here is the held
    // completion, not the network.
    EXPECT_FALSE(client_.WaitIdle(200ms));
    EXPECT_FALSE(held->done());
    client_.OpenAnswers();
    ASSERT_TRUE(client_.WaitIdle(5s));
    EXPECT_EQ(held->response().body, "hello");

    auto ending = std::make_unique<CurlHttpClient>(1, log_);
    ending->CloseAnswers();
    const auto last = ending->Get(server_.Url("/ok"));
    // Nobody opens the answers again, so the destructor has to deliver what is held. The operation
    // is shared and outlives the client.
    ending.reset();
    EXPECT_TRUE(last->done());
}

// While answers are closed no completion runs, however long the frame takes; the opening runs
// the held ones on its own thread, in the order they came.
TEST_F(HttpClientTest, HeldAnswersRunOnTheOpeningThreadInTheOrderTheyCame) {
    client_.CloseAnswers();
    std::vector<std::string> order;  // written by completions only: one at a time
    std::vector<std::thread::id> threads;
    for (const char* path : {"/ok", "/fail", "/empty"}) {
        HttpRequest request;
        request.url = server_.Url(path);
        client_.Send(std::move(request), [&order, &threads, path](HttpResponse) {
            order.emplace_back(path);
            threads.push_back(std::this_thread::get_id());
        });
        std::this_thread::sleep_for(100ms);  // each answer in before the next request
    }
    EXPECT_TRUE(order.empty());
    // Runs the held completions before it returns, which is why order can be read on the next line
    // without a WaitIdle.
    client_.OpenAnswers();
    EXPECT_EQ(order, (std::vector<std::string>{"/ok", "/fail", "/empty"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

// A tap sees every answer before its completion, and one that takes a request keeps it from
// the network: it answers it itself.
TEST_F(HttpClientTest, ATapSeesTheAnswersAndMayAnswerInsteadOfTheNetwork) {
    struct Tap final : HttpTap {
        bool Take(std::uint64_t number, const HttpRequest& request, HttpCompletion& onDone) override {
            if (request.url.find("/slow") == std::string::npos) {
                return false;
            }
            taken = number;
            // Taking the completion along with the request makes the tap responsible for the
            // answer; on false it must be left untouched, as the client still needs it.
            answer = std::move(onDone);
            return true;
        }
        void Answered(std::uint64_t number, const HttpRequest&, const HttpResponse& response) override {
            seen.emplace_back(number, response.body);
        }
        // Starts at a value that neither request gets, since the numbers count from 0: /ok is 0
        // and /slow is 1.
        std::uint64_t taken = 99;
        HttpCompletion answer;
        std::vector<std::pair<std::uint64_t, std::string>> seen;
    };
    auto tap = std::make_shared<Tap>();
    client_.SetTap(tap);
    const auto ok = client_.Get(server_.Url("/ok"));
    const auto slow = client_.Get(server_.Url("/slow"));
    ASSERT_TRUE(client_.WaitIdle(5s)) << "a taken request is not waited for";
    EXPECT_EQ(tap->seen, (std::vector<std::pair<std::uint64_t, std::string>>{{0, "hello"}}));
    EXPECT_EQ(tap->taken, 1u);
    EXPECT_EQ(server_.slowArrived(), 0) << "nothing was sent";
    HttpResponse recorded;
    recorded.status = 200;
    recorded.body = "recorded";
    // Called on the test's thread, the kept completion finishes the operation at once, as an
    // answer from the network would.
    tap->answer(recorded);
    EXPECT_EQ(slow->response().body, "recorded");
    client_.SetTap(nullptr);
}

TEST_F(HttpClientTest, ShuttingDownAnswersEveryRequestWithAnError) {
    auto client = std::make_unique<CurlHttpClient>(1, log_);
    std::vector<std::shared_ptr<HttpOperation>> operations;
    // A minute's limit, so that the shutdown and not a timeout is what ends this request.
    operations.push_back(client->Get(server_.Url("/slow"), 60000));
    // Once /slow has arrived, one request is under way and the next three are still queued; the
    // shutdown must answer both kinds.
    while (server_.slowArrived() == 0) {
        std::this_thread::sleep_for(1ms);
    }
    for (int i = 0; i < 3; ++i) {
        operations.push_back(client->Get(server_.Url("/ok")));  // waiting behind the slow one
    }
    client.reset();
    for (const auto& operation : operations) {
        ASSERT_TRUE(operation->done());
        EXPECT_FALSE(operation->response().ok());
        EXPECT_NE(operation->response().error.find("cancelled"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
