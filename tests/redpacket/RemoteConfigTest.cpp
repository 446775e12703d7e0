// A fetched red-packet document is used only when it names a cash server: one that cannot be
// read, or names none, would leave red packets off for the whole run, so it is refused (and
// said so) and the local copy goes on serving.

#include <gtest/gtest.h>

#include "redpacket/RemoteConfig.h"
#include "support/EngineFixture.h"

namespace redpacket {
namespace {

class RemoteConfigTest : public support::EngineTest {};

TEST_F(RemoteConfigTest, ADocumentIsTakenOnlyWhenItNamesACashServer) {
    struct Case {
        const char* text;
        bool taken;
        const char* said;  // the end of the logged refusal; empty: nothing is logged
    };
    const Case cases[] = {
        {R"({"remoteUrl":["https://cash.example.com"],"getCashLimit":100})", true, ""},
        {"", false, ""},
        {R"({"remoteUrl":[],"getCashLimit":100})", false, ": it names no cash server"},
        {R"({"getCashLimit":100})", false, ": it names no cash server"},
        {"<html>captive portal</html>", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log().Clear();
        const auto document = ReadRemoteConfig(engine(), "https://docs.example.com/1.1.0.json", c.text);
        ASSERT_EQ(document.has_value(), c.taken);
        if (c.taken) {
            EXPECT_EQ(document->remoteUrl, std::vector<std::string>{"https://cash.example.com"});
            EXPECT_TRUE(log().Problems().empty());
            continue;
        }
        const std::vector<std::string> problems = log().Problems();
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(problems.empty());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(
            problems[0].find("The red-packet document at https://docs.example.com/1.1.0.json cannot be used"),
            std::string::npos);
        EXPECT_TRUE(std::string_view(c.said).empty() || problems[0].ends_with(c.said)) << problems[0];
    }
}

}  // namespace
}  // namespace redpacket
