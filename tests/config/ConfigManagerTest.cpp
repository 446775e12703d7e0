// The configuration loader against a real HTTP server on this machine, driven frame by
// frame with the engine's manual clock.
#include "config/ConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "config/Deployment.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "support/ConfigServer.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace config {
namespace {

using Manager = ConfigManager<GameConfig>;
using Clock = std::chrono::steady_clock;

// Runs the loader through its sources: the remote document, the packaged copy when that fails, and
// the built-in defaults when neither can be read. Each test sets the server's answer and the
// packaged file first, then calls Init and runs frames, because the loader advances only as frames
// run. Callbacks record what they are told, and the tests compare those records with GetConfig,
// with the entry published through GameConfigHelper and with the stored label. Pointer equality is
// used on purpose: it shows that all of them hand out the same record.
constexpr const char* kRemoteDocument =
    R"({"configs": [{"userLabel": "Remote", "continueCount": 7, "showGame": [1, 1]}]})";
// The label and the count both differ from the remote document, so a test can tell which source an
// entry came from.
constexpr const char* kLocalDocument = R"({"configs": [{"userLabel": "Local", "continueCount": 2}]})";
// The template names a host that must never be used: the base address replaces it.
constexpr const char* kTemplate = "http://192.0.2.1:9/config?version={0}&time={1}";

// The packaged resources of the test: made before its engine.
struct LoaderAssets {
    // assets_ is declared below but initialized before this body runs, so its path is ready here.
    LoaderAssets() { std::filesystem::create_directories(assets_ / "Configs" / "GameConfig"); }
    support::TempDir assets_{"config-loader"};
};

// LoaderAssets must stay the first base: bases are constructed in the order listed, and the
// engine's setup needs the directory's path. Destruction runs the other way, so the engine is gone
// before its directory is.
class ConfigManagerTest : protected LoaderAssets, public support::EngineFixture {
protected:
    ConfigManagerTest() : EngineFixture(Setup(assets_.path())) {}

    /// The setup of every engine of the test: its own packaged resources.
    static support::EngineSetup Setup(const std::filesystem::path& assets) {
        return {.assetsDir = assets, .seed = 42};
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next frame can read it. An earlier copy is overwritten.
    void SetPackaged(const std::string& text) {
        std::ofstream(assets_ / "Configs" / "GameConfig" / "GameConfig.json") << text;
    }

    // The tests rely on Make giving back the same manager for the same engine: Start sets the
    // version through one call and calls Init through the next.
    Manager& manager() { return *Manager::Make(engine()); }

    // The server and the version are set before Init, so that the first request already uses both.
    void Start(const std::string& baseUrl) {
        Deployment::SetServer(engine(), baseUrl);
        manager().SetAppVersion("2.5.1");
        engine::GameObject& host = engine().CreateObject("GameConfigManager");
        // The order is: entry loaded, attempt failed, external loader (none here), remote document
        // loaded. Passing the last callback changes the behaviour: with it the loader goes on
        // asking for the remote document after falling back to the packaged copy, without it
        // loading ends with the first entry.
        manager().Init(
            host, kTemplate, [this](const Manager::Record& record) { loaded_.push_back(record); },
            [this] { ++failed_; }, nullptr,
            [this](const Manager::Record& record) {
                remote_.push_back(record);
                // Read inside the callback, because a check after the run could not tell whether
                // publishing came before or after the call.
                publishedWhenTold_.push_back(GameConfigHelper::Instance(engine()));
            });
    }

    // Runs frames for this much game time. Before each frame it waits (real time, bounded)
    // for the answers of requests already sent, so a request is answered by the next frame
    // however busy the machine is, and game time never runs on while it waits.
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that comes out as 11.9999 still
        // runs 12 frames instead of 11.
        const long long frames = static_cast<long long>(seconds * engine::Time::kFramesPerSecond + 0.5);
        for (long long i = 0; i < frames; ++i) {
            engine().http().WaitIdle(std::chrono::seconds(10));
            engine().RunFrame();
        }
    }
    /// Lines of any level that start with the text.
    [[nodiscard]] int CountLines(std::string_view start) const {
        return log().Count(std::nullopt, start, support::LogCapture::Match::Start);
    }

    std::vector<Manager::Record> loaded_;
    std::vector<Manager::Record> remote_;
    std::vector<std::shared_ptr<const IGameConfig>> publishedWhenTold_;  ///< as each remote callback saw it
    int failed_ = 0;
};

TEST_F(ConfigManagerTest, RemoteDocumentIsUsedAndPublished) {
    support::ConfigServer server;
    server.SetAnswer({200, kRemoteDocument});
    SetPackaged(kLocalDocument);
    // Taken before Start, so the time in the request must lie between this value and the clock
    // after the run.
    const long long startMillis = engine().NowMillis();
    Start(server.baseUrl());
    RunSeconds(1);

    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0]->userLabel, "Remote");
    EXPECT_EQ(loaded_[0]->continueCount, 7);
    ASSERT_EQ(remote_.size(), 1u);
    // Compares pointers: both callbacks got the same record, not two equal ones.
    EXPECT_EQ(remote_[0], loaded_[0]);
    EXPECT_EQ(publishedWhenTold_[0], remote_[0]) << "published before the callbacks are told";
    EXPECT_EQ(failed_, 0);
    EXPECT_TRUE(manager().configLoaded && manager().remoteLoaded);
    EXPECT_EQ(manager().GetConfig(), loaded_[0]);
    EXPECT_EQ(GameConfigHelper::Instance(engine()), loaded_[0]);
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<GameConfig>(engine()), loaded_[0]);
    EXPECT_EQ(engine().prefs().GetString("userLabel"), "Remote");

    const auto queries = server.queries();
    ASSERT_EQ(queries.size(), 1u);
    ASSERT_TRUE(queries[0].starts_with("2.5.1|")) << queries[0];
    // The server notes a query as version, bar, time. "2.5.1|" is six characters long, so the time
    // starts at position 6; the check above makes sure of that prefix before stoll reads the rest.
    const long long sentTime = std::stoll(queries[0].substr(6));
    EXPECT_GE(sentTime, startMillis);
    EXPECT_LE(sentTime, engine().NowMillis());
    EXPECT_EQ(CountLines("use local gameconfig!"), 0);
    // This line is not logged when the first attempt already brings the remote document;
    // RemoteArrivingLaterReplacesThePackagedEntry expects it once.
    EXPECT_EQ(CountLines("Remote Config Loaded!"), 0);
}

TEST_F(ConfigManagerTest, FailedRemoteFallsBackToThePackagedCopy) {
    // Two kinds of failure are told apart. A refused connection, an error status or an empty body
    // leads to the packaged copy silently, while a body that arrives with status 200 but gives no
    // entry is told once. The 500 and 404 cases carry a good document to show that the status
    // decides, not the body.
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool reachable;
        int failuresTold;  // until the packaged copy is in: for an unreadable remote document only
    };
    const Case cases[] = {
        {"server down", 200, "", false, 0},
        {"status 500", 500, kRemoteDocument, true, 0},
        {"status 404", 404, kRemoteDocument, true, 0},
        {"empty body", 200, "", true, 0},
        {"invalid JSON", 200, R"({"configs": [)", true, 1},
        {"no entries", 200, R"({"configs": []})", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it is destroyed after it and no request outlives its
        // server within a case.
        support::ConfigServer server;
        server.SetAnswer({c.status, c.body});
        const auto made = support::MakeEngine(Setup(assets_.path()));
        engine::Engine& engine = *made;
        SetPackaged(kLocalDocument);
        std::vector<Manager::Record> loaded;
        int failed = 0;
        int failedBeforeLoaded = 0;  // the remote attempts that follow may fail too, at any time
        Manager& m = *Manager::Make(engine);
        Deployment::SetServer(engine, c.reachable ? server.baseUrl() : support::DeadBaseUrl() + "/");
        // The remote callback does nothing but has to be given: without one the loader would
        // publish the packaged entry, and the check for an empty Instance below would fail.
        m.Init(
            engine.CreateObject("Host"), kTemplate,
            [&](const Manager::Record& r) {
                loaded.push_back(r);
                // Freezes the count at the moment the entry arrives, since later remote attempts
                // can raise failed before the loop ends.
                failedBeforeLoaded = failed;
            },
            [&] { ++failed; }, nullptr, [](const Manager::Record&) {});
        // A real-time bound, so a loader that never reports an entry fails the size check below
        // instead of hanging the test.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (loaded.empty() && Clock::now() < deadline) {
            engine.http().WaitIdle(std::chrono::seconds(6));  // each attempt answered before the next frame
            engine.RunFrame();
        }
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0]->userLabel, "Local");
        EXPECT_EQ(m.GetConfig(), loaded[0]);
        EXPECT_TRUE(m.configLoaded);
        EXPECT_FALSE(m.remoteLoaded);
        EXPECT_EQ(failedBeforeLoaded, c.failuresTold);
        EXPECT_EQ(GameConfigHelper::Instance(engine), nullptr) << "the packaged copy is never published";
    }
}

// A server that takes the request and never answers: the request's time limit ends it
// and the packaged copy is used. (Waits for that limit in real time.)
TEST_F(ConfigManagerTest, SilentServerStillLeadsToThePackagedCopy) {
    support::ConfigServer server;
    server.SetAnswer({200, kRemoteDocument, /*stall=*/true});
    SetPackaged(kLocalDocument);
    // SetAppVersion is not called in this test, so the version in the request has to come from
    // this file. It is written before the manager is first asked for.
    std::ofstream(assets_ / "Configs" / "AppConfig.json") << R"({"version": "3.0.0"})";
    Deployment::SetServer(engine(), server.baseUrl());
    manager().Init(
        engine().CreateObject("Host"), kTemplate, [this](const Manager::Record& r) { loaded_.push_back(r); },
        [this] { ++failed_; });
    // This has to stay longer than the request's own time limit, because the packaged copy is read
    // only after that limit has ended the attempt.
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (loaded_.empty() && Clock::now() < deadline) {
        engine().http().WaitIdle(std::chrono::seconds(6));  // each attempt answered before the next frame
        engine().RunFrame();
    }
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0]->userLabel, "Local");
    EXPECT_EQ(failed_, 0);
    // Shows that the fallback came after a request had really reached the server, and guards the
    // index in the next check.
    ASSERT_FALSE(server.queries().empty());
    EXPECT_TRUE(server.queries()[0].starts_with("3.0.0|"))
        << "the version of the packaged application record";
}

TEST_F(ConfigManagerTest, RemoteArrivingLaterReplacesThePackagedEntry) {
    support::ConfigServer server;
    server.SetAnswer({500, ""});
    SetPackaged(kLocalDocument);
    Start(server.baseUrl());
    // Enough for the first attempt to fail and the packaged copy to be read, but short of the
    // first one-second pause's end.
    RunSeconds(0.5);
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(manager().GetConfig()->userLabel, "Local");
    EXPECT_EQ(GameConfigHelper::Instance(engine()), nullptr);

    RunSeconds(3.2);  // the remote document is asked for again every second
    const std::size_t asked = server.queries().size();
    // One request comes from the first attempt, one follows for the remote document, and then
    // about one each second. The range leaves room for the frames that the answers take.
    EXPECT_GE(asked, 3u);
    EXPECT_LE(asked, 5u);
    EXPECT_EQ(failed_, 0) << "remote attempts in the Local state fail silently";
    EXPECT_EQ(GameConfigHelper::Instance(engine()), nullptr);
    EXPECT_TRUE(remote_.empty());

    // The answer changes while the loader is waiting between attempts. The next attempt is at most
    // about a second away, so 1.5 seconds are enough to see it.
    server.SetAnswer({200, kRemoteDocument});
    RunSeconds(1.5);
    EXPECT_EQ(loaded_.size(), 1u) << "OnConfigLoadedEvent is told once per run";
    ASSERT_EQ(remote_.size(), 1u);
    EXPECT_EQ(remote_[0]->userLabel, "Remote");
    EXPECT_EQ(publishedWhenTold_[0], remote_[0]) << "published before the callbacks are told";
    EXPECT_EQ(manager().GetConfig(), remote_[0]);
    // Until now nothing was published; the remote entry takes the packaged one's place in the
    // manager and becomes the published one in the same step.
    EXPECT_EQ(GameConfigHelper::Instance(engine()), remote_[0]);
    EXPECT_EQ(engine().prefs().GetString("userLabel"), "Remote");
    EXPECT_EQ(CountLines("Remote Config Loaded!"), 1);

    // Three more seconds would bring about three more requests if the retries were still running.
    const std::size_t total = server.queries().size();
    RunSeconds(3);
    EXPECT_EQ(server.queries().size(), total) << "no request after the remote document arrived";

    // Every request carries its own time, so no two addresses are equal.
    auto queries = server.queries();
    // Sorting puts equal queries side by side, which is what adjacent_find needs to find a repeat
    // anywhere in the list.
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(std::adjacent_find(queries.begin(), queries.end()), queries.end());
}

// Frames that outrun real time (a headless run) do not make the retries come sooner: a pause
// lasts its game time and its real time.
TEST_F(ConfigManagerTest, RetriesWaitRealTimeWhenFramesOutrunIt) {
    engine().http().SetTap(nullptr);  // the pauses' real time as the game has it
    support::ConfigServer server;
    server.SetAnswer({500, ""});
    SetPackaged(kLocalDocument);
    Start(server.baseUrl());
    const auto started = Clock::now();
    RunSeconds(3.2);  // far faster than real time: game time alone would ask four or five times
    // The cast drops the fraction: after 0.4 seconds it gives 0, so just the two immediate
    // requests are allowed, and after 1.7 seconds a third.
    const auto realSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    // The first attempt, the first remote one, then one per second of real time.
    EXPECT_LE(server.queries().size(), 2u + static_cast<std::size_t>(realSeconds));
    const std::size_t asked = server.queries().size();
    // The sleep lets real time pass without a frame. The short run after it gives the loader the
    // frames in which to notice that and send.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    RunSeconds(0.2);
    EXPECT_GT(server.queries().size(), asked) << "asked again once a second of real time has passed";
}

TEST_F(ConfigManagerTest, NothingReadableRetriesEveryFiveSeconds) {
    struct Case {
        const char* name;
        const char* packaged;  // null: no packaged file
    };
    for (const Case c : {Case{"packaged copy missing", nullptr}, Case{"packaged copy unreadable", "{oops"}}) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so the file of the previous case has to go first.
        // Removing a file that is not there is no error.
        std::filesystem::remove(assets_ / "Configs" / "GameConfig" / "GameConfig.json");
        if (c.packaged != nullptr) {
            SetPackaged(c.packaged);
        }
        const auto made = support::MakeEngine(Setup(assets_.path()));
        engine::Engine& engine = *made;
        int failed = 0;
        bool loaded = false;
        Manager& m = *Manager::Make(engine);
        // Nothing answers at this address, so the packaged copy is the one source left, and each
        // case spoils that too.
        Deployment::SetServer(engine, support::DeadBaseUrl() + "/");
        m.Init(
            engine.CreateObject("Host"), kTemplate, [&](const Manager::Record&) { loaded = true; },
            [&] { ++failed; });
        for (int frame = 0; frame < 16 * engine::Time::kFramesPerSecond; ++frame) {
            engine.http().WaitIdle(std::chrono::seconds(10));
            engine.RunFrame();
        }
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(m.configLoaded);
        EXPECT_GE(failed, 2);  // at 0 s, 5 s, 10 s, 15 s of game time, give or take the request time
        EXPECT_LE(failed, 4);
        const auto a = m.GetConfig();
        const auto b = m.GetConfig();
        EXPECT_NE(a, b) << "a fresh default record on every call";
        // These are the values a GameConfig has when no document was read into it.
        EXPECT_EQ(a->userLabel, "UserA");
        EXPECT_EQ(a->showGame, (std::vector<int>{1, 0}));
    }
}

// Each attempt that ends without a document tells the failure once, whatever went wrong with
// each of the two sources; and a large error page leaves only its start in the log.
TEST_F(ConfigManagerTest, AnAttemptWithNothingReadableTellsTheFailureOnce) {
    // status and body matter only when serverUp is true; otherwise the loader is sent to an
    // address where nothing answers.
    struct Case {
        const char* name;
        const char* packaged;  // null: no packaged file
        bool serverUp;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"unreadable remote, unreadable packaged copy", "{oops", true, 200,
         "<html>not a configuration</html>"},
        {"unreadable remote, no packaged copy", nullptr, true, 200, "{oops"},
        {"server down, unreadable packaged copy", "{oops", false, 0, ""},
        {"server down, no packaged copy", nullptr, false, 0, ""},
        {"an error page of a megabyte", "{oops", true, 500, std::string(1 << 20, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(assets_ / "Configs" / "GameConfig" / "GameConfig.json");
        if (c.packaged != nullptr) {
            SetPackaged(c.packaged);
        }
        support::ConfigServer server;
        server.SetAnswer({c.status, c.body});
        // Declared before the engine, which writes its log into it, so it is destroyed later and
        // takes the lines of the shutdown as well.
        support::LogCapture capture;
        const auto made = support::MakeEngine(Setup(assets_.path()), {}, &capture);
        engine::Engine& engine = *made;
        int failed = 0;
        Manager& m = *Manager::Make(engine);
        Deployment::SetServer(engine, c.serverUp ? server.baseUrl() : support::DeadBaseUrl() + "/");
        m.Init(
            engine.CreateObject("Host"), kTemplate, [](const Manager::Record&) {}, [&] { ++failed; });
        // Eleven seconds hold the attempts at 0, 5 and 10 seconds; the check below asks for two,
        // since the requests take time too.
        for (int frame = 0; frame < 11 * engine::Time::kFramesPerSecond; ++frame) {
            engine.http().WaitIdle(std::chrono::seconds(10));
            engine.RunFrame();
        }
        // Attempts are counted by the line each one logs at its start. Comparing this with failed
        // shows that an attempt with two bad sources is told as one failure, not two.
        const int attempts =
            capture.Count(std::nullopt, "Load Config. ReadLocal=True", support::LogCapture::Match::Start);
        EXPECT_GE(attempts, 2) << "retried every five seconds";
        EXPECT_EQ(failed, attempts);
        for (const auto& [level, line] : capture.lines()) {
            // Holds for every line of the run, not just the error page's.
            EXPECT_LE(line.size(), 300u) << line.substr(0, 80);
        }
        if (c.status == 500) {
            // 1 << 20 is 1048576, the full size of the body. The line keeps 200 characters of it
            // and comes to 5 + 200 + 19 = 224 characters, below the limit of 300 checked above.
            EXPECT_EQ(capture.Count(std::nullopt, "text:" + std::string(200, 'x') + "... (1048576 bytes)"),
                      attempts);
        }
    }
}

// Started without a remote-loaded callback, the loader publishes the entry it has and stops.
TEST_F(ConfigManagerTest, WithoutARemoteCallbackTheFirstEntryIsPublishedAndLoadingEnds) {
    support::ConfigServer server;
    server.SetAnswer({500, ""});
    SetPackaged(kLocalDocument);
    Deployment::SetServer(engine(), server.baseUrl());
    // Init is called directly because Start always passes a remote callback, and its absence is
    // what this test is about.
    manager().Init(
        engine().CreateObject("Host"), kTemplate, [this](const Manager::Record& r) { loaded_.push_back(r); },
        [this] { ++failed_; });
    RunSeconds(1);
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0]->userLabel, "Local");
    // The packaged entry is published here, unlike in the tests that pass a remote callback, where
    // Instance stays null until a remote document arrives.
    EXPECT_EQ(GameConfigHelper::Instance(engine()), loaded_[0]);
    EXPECT_EQ(CountLines("Start Load Remote Config!"), 1);
    // Both lines appear once although the entry is the packaged one: the remote step is entered
    // and ends at once with the entry at hand.
    EXPECT_EQ(CountLines("Remote Config Loaded!"), 1);
    const std::size_t asked = server.queries().size();
    RunSeconds(3);
    EXPECT_EQ(server.queries().size(), asked) << "no more requests";
}

TEST_F(ConfigManagerTest, AnUnreadableRemoteDocumentIsAskedForAgainUntilItReads) {
    support::ConfigServer server;
    server.SetAnswer({200, R"({"configs": [)"});
    SetPackaged(kLocalDocument);
    Start(server.baseUrl());
    RunSeconds(0.5);
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0]->userLabel, "Local") << "the packaged copy meanwhile";

    RunSeconds(3.2);
    const std::size_t asked = server.queries().size();
    EXPECT_GE(asked, 3u) << "asked for again every second";
    // Each answer has status 200 but cannot be read, so the first attempt and all later ones
    // count. With status 500 the same retries leave failed_ at 0.
    EXPECT_EQ(failed_, static_cast<int>(asked)) << "each unreadable answer is told once";
    EXPECT_TRUE(remote_.empty());

    // The packaged entry stays in use until an answer reads; nothing has to be restarted for that.
    server.SetAnswer({200, kRemoteDocument});
    RunSeconds(1.5);
    ASSERT_EQ(remote_.size(), 1u);
    EXPECT_EQ(manager().GetConfig()->userLabel, "Remote");
    EXPECT_EQ(GameConfigHelper::Instance(engine()), remote_[0]);
}

TEST_F(ConfigManagerTest, StoredLabelIsKeptOrReplaced) {
    constexpr const char* kBuckets =
        R"({"configs": [{"userLabel": "A", "labelRatio": 30}, {"userLabel": "B", "labelRatio": 70}]})";
    struct Case {
        const char* stored;
        const char* expected;  // null: whichever bucket the draw gives
    };
    // "B" and "A" are both kept, whatever their shares of 70 and 30. "gone" names no bucket, so a
    // new one is drawn. No packaged copy is written in this test, so an entry can come only from
    // the server.
    for (const Case c : {Case{"B", "B"}, Case{"A", "A"}, Case{"gone", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.stored);
        support::ConfigServer server;
        server.SetAnswer({200, kBuckets});
        const auto made = support::MakeEngine(Setup(assets_.path()));
        engine::Engine& engine = *made;
        // An empty label is not written at all, which stands for a player who has no stored label
        // yet.
        if (*c.stored != '\0') {
            engine.prefs().SetString("userLabel", c.stored);
        }
        Manager::Record chosen;
        Manager& m = *Manager::Make(engine);
        Deployment::SetServer(engine, server.baseUrl());
        m.Init(engine.CreateObject("Host"), kTemplate, [&](const Manager::Record& r) { chosen = r; }, {});
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!chosen && Clock::now() < deadline) {
            engine.http().WaitIdle(std::chrono::seconds(6));  // each attempt answered before the next frame
            engine.RunFrame();
        }
        ASSERT_TRUE(chosen);
        if (c.expected != nullptr) {
            EXPECT_EQ(chosen->userLabel, c.expected);
        } else {
            EXPECT_TRUE(chosen->userLabel == "A" || chosen->userLabel == "B");
        }
        // The label is stored after a draw as well, so "gone" is overwritten and the next start
        // finds a label that exists.
        EXPECT_EQ(engine.prefs().GetString("userLabel"), chosen->userLabel);
    }
}

TEST_F(ConfigManagerTest, FailingCallbackDoesNotStopLoading) {
    support::ConfigServer server;
    server.SetAnswer({200, kRemoteDocument});
    // Added before Start, so it is in place when the first entry is told. The exception has to be
    // caught around the single callback: if it left the loader's routine, the remote callback and
    // the publishing checked below could be lost.
    manager().OnConfigLoadedEvent.Add(
        [](const Manager::Record&) { throw std::runtime_error("handler broke"); });
    Start(server.baseUrl());
    RunSeconds(1);
    EXPECT_EQ(loaded_.size(), 1u) << "the other callbacks are still told";
    EXPECT_EQ(remote_.size(), 1u);
    EXPECT_NE(GameConfigHelper::Instance(engine()), nullptr);
    EXPECT_EQ(CountLines("ConfigManager: a configuration callback failed: handler broke"), 1);
}

// Hands back a prepared document after a short wait, as an external source would.
class PreparedLoader final : public ThirdPartyConfigLoader {
public:
    explicit PreparedLoader(std::string document) : document_(std::move(document)) {}
    std::string getConfig() override { return document_; }
    // Records its arguments before it waits, so the test can check them afterwards. The document
    // is taken by value because the routine is suspended, and a reference could outlive its
    // string. The wait of 0.2 seconds stays within the 2 seconds the documents allow.
    engine::Routine loadConfig(std::string defaultConfig, float timeout) override {
        given_ = std::move(defaultConfig);
        timeout_ = timeout;
        co_await engine::Wait(0.2f);
    }
    std::string given_;
    float timeout_ = 0;

private:
    std::string document_;
};

TEST_F(ConfigManagerTest, ExternalLoaderMayReplaceTheDocument) {
    // The external document wins only if the remote one enables the loader and the replacement has
    // an entry. With an empty configs list the remote entry is kept, and without
    // enableConfigLoader the replacement is never looked at.
    struct Case {
        const char* remote;
        const char* replacement;
        const char* expectedLabel;
    };
    const Case cases[] = {
        {R"({"enableConfigLoader": true, "configLoaderTimeout": 2, "configs": [{"userLabel": "Remote"}]})",
         R"({"configs": [{"userLabel": "External"}]})", "External"},
        {R"({"enableConfigLoader": true, "configLoaderTimeout": 2, "configs": [{"userLabel": "Remote"}]})",
         R"({"configs": []})", "Remote"},
        {R"({"configs": [{"userLabel": "Remote"}]})", R"({"configs": [{"userLabel": "External"}]})",
         "Remote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        support::ConfigServer server;
        server.SetAnswer({200, c.remote});
        // Init gets a bare pointer to it, so it is declared before the engine and outlives it.
        PreparedLoader loader(c.replacement);
        const auto made = support::MakeEngine(Setup(assets_.path()));
        engine::Engine& engine = *made;
        Manager::Record chosen;
        Manager& m = *Manager::Make(engine);
        Deployment::SetServer(engine, server.baseUrl());
        m.Init(
            engine.CreateObject("Host"), kTemplate, [&](const Manager::Record& r) { chosen = r; }, {},
            &loader);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!chosen && Clock::now() < deadline) {
            engine.http().WaitIdle(std::chrono::seconds(6));  // each attempt answered before the next frame
            engine.RunFrame();
        }
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->userLabel, c.expectedLabel);
        if (std::string(c.remote).find("enableConfigLoader") != std::string::npos) {
            // The loader is handed the whole remote text unchanged, not just the chosen entry.
            EXPECT_EQ(loader.given_, c.remote);
            EXPECT_FLOAT_EQ(loader.timeout_, 2);
        } else {
            EXPECT_TRUE(loader.given_.empty()) << "not asked when the document does not enable it";
        }
    }
}

TEST_F(ConfigManagerTest, DefaultsBeforeLoading) {
    const auto a = manager().GetConfig();
    const auto b = GameConfigHelper::GetConfig<GameConfig>(engine());
    // Before anything is loaded both ways of asking give a default record, and each makes its own,
    // so changing one does not affect the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getAdLoadInterval(), 4);
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded(engine()));
    // Asking for the remote configuration gives null instead of defaults, so a caller can tell
    // that none has arrived.
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<GameConfig>(engine()), nullptr);
}

TEST_F(ConfigManagerTest, PublishedConfigurationIsReadFromOtherThreads) {
    // Fetched before the thread starts, so the reader works on the publication alone and does not
    // touch the engine.
    const auto publication = GameConfigHelper::Publication(engine());
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::thread reader([&] {
        while (!stop) {
            // The pointer held in config keeps the record alive while it is read, even if the main
            // thread publishes the next one in between.
            if (auto config = publication->Get()) {
                seen += config->shouldOpenErrorReport() ? 1 : 0;
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        auto config = std::make_shared<GameConfig>();
        // Set before the record is handed over; once published it may be read by the other thread
        // and is not changed any more.
        config->openErrorReport = true;
        GameConfigHelper::SetGameConfig(engine(), std::move(config));
    }
    // Must come before join, which would otherwise wait forever for the reader's loop.
    stop = true;
    reader.join();
    EXPECT_TRUE(GameConfigHelper::Instance(engine())->shouldOpenErrorReport());
}

}  // namespace
}  // namespace config
