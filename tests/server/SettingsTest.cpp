// The command line of twofold-server: defaults, every option, and clear refusals.
#include "server/Settings.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Exercises ParseSettings and PublicUrl without starting a server. ParseSettings turns an argument
// list into Settings, or returns nothing and leaves the reason in the error string. PublicUrl then
// builds the address from those settings and a port passed separately. The cases run from an empty
// argument list, through a full one and hand-built settings, to a table of refusals.
TEST(SettingsTest, DefaultsAreTheDocumentedOnes) {
    std::string error;
    const std::optional<Settings> settings = ParseSettings({}, error);
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->host, "127.0.0.1");
    EXPECT_EQ(settings->port, 8787);
    EXPECT_EQ(settings->policy.minSecondsBetweenGrants, 30);
    EXPECT_EQ(settings->policy.chancePercent, 60);
    // Amounts are held in hundredths of a yuan, so 30 is 0.30 yuan and the threshold of 10000 is
    // 100 yuan.
    EXPECT_EQ(settings->policy.minAmount, 30);
    EXPECT_EQ(settings->policy.maxAmount, 200);
    EXPECT_EQ(settings->policy.withdrawalThreshold, 10000);
    EXPECT_EQ(PublicUrl(*settings, 8787), "http://127.0.0.1:8787");
}

TEST(SettingsTest, EveryOptionIsRead) {
    std::string error;
    const std::optional<Settings> settings = ParseSettings({"--listen",
                                                            "[::1]:0",
                                                            "--db",
                                                            "/tmp/x.sqlite",
                                                            "--config",
                                                            "c.json",
                                                            "--public-url",
                                                            "http://h:9/",
                                                            "--port-file",
                                                            "p",
                                                            "--max-body",
                                                            "4096",
                                                            "--seed",
                                                            "5",
                                                            "--grant-interval",
                                                            "10",
                                                            "--grant-chance",
                                                            "25",
                                                            "--grant-min",
                                                            "0.5",
                                                            "--grant-max",
                                                            "3",
                                                            "--withdraw-threshold",
                                                            "50",
                                                            "--turntable-spins",
                                                            "1"},
                                                           error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->host, "::1");
    EXPECT_EQ(settings->port, 0);
    EXPECT_EQ(settings->database, "/tmp/x.sqlite");
    EXPECT_EQ(settings->configDocument, "c.json");
    EXPECT_EQ(settings->publicUrl, "http://h:9");
    EXPECT_EQ(settings->portFile, "p");
    EXPECT_EQ(settings->http.maxBodyBytes, 4096u);
    EXPECT_EQ(settings->seed, 5u);
    EXPECT_EQ(settings->policy.minSecondsBetweenGrants, 10);
    EXPECT_EQ(settings->policy.chancePercent, 25);
    EXPECT_EQ(settings->policy.minAmount, 50);
    EXPECT_EQ(settings->policy.maxAmount, 300);
    EXPECT_EQ(settings->policy.withdrawalThreshold, 5000);
    EXPECT_EQ(settings->policy.turntableSpins, 1);
    EXPECT_EQ(PublicUrl(*settings, 1234), "http://h:9");
}

TEST(SettingsTest, PublicUrlFollowsTheListenAddress) {
    Settings settings;
    settings.host = "0.0.0.0";
    EXPECT_EQ(PublicUrl(settings, 80), "http://127.0.0.1:80");
    // An IPv6 host gets its brackets back, otherwise its colons would run into the one before the
    // port.
    settings.host = "::1";
    EXPECT_EQ(PublicUrl(settings, 80), "http://[::1]:80");
}

TEST(SettingsTest, BadValuesAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        // A fragment that the error must contain, so the full message may say more.
        const char* message;
    } cases[] = {
        {{"--listen", "8787"}, "--listen takes HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "--listen takes HOST:PORT"},
        {{"--grant-chance", "101"}, "--grant-chance takes a percentage"},
        {{"--grant-min", "0.001"}, "--grant-min takes yuan"},
        {{"--grant-min", "3", "--grant-max", "2"}, "0 < --grant-min <= --grant-max"},
        {{"--withdraw-threshold", "0"}, "--withdraw-threshold must be more than 0"},
        {{"--public-url", "ftp://x"}, "--public-url takes an http:// address"},
        {{"--max-body", "10"}, "--max-body takes a size"},
        {{"--db"}, "--db needs a value"},
        {{"--colour", "red"}, "Unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        std::string error;
        // Labels a failure with the row's first argument, so every row needs at least one.
        EXPECT_FALSE(ParseSettings(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace server
