// Who may change the served configuration: the operator's token, the cookie and form key derived
// from it, and changes that must come from the console's own page; the forms they arrive in.
#include "server/dashboard/OperatorAccess.h"

#include <gtest/gtest.h>

#include "server/config/ConfigEditor.h"
#include "server/http/FormData.h"

namespace server {
namespace {

// Adds the console's own Host to the given headers, the value that an Origin has to agree with.
HttpRequest Post(std::vector<std::pair<std::string, std::string>> headers) {
    HttpRequest request;
    request.method = "POST";
    request.headers = std::move(headers);
    request.headers.emplace_back("Host", "127.0.0.1:8787");
    return request;
}

TEST(OperatorAccessTest, ChangesComeFromTheSignedInOperatorsPage) {
    const OperatorAccess access("a-token-of-sixteen-or-more");
    const std::string cookie = access.SignInCookie();
    // HttpOnly keeps the cookie from scripts, SameSite=Strict keeps it out of requests that other
    // sites start, and the path limits it to the console.
    EXPECT_NE(cookie.find("; Path=/dashboard; HttpOnly; SameSite=Strict"), std::string::npos);
    EXPECT_EQ(cookie.find("a-token-of-sixteen-or-more"), std::string::npos) << "the cookie is not the token";
    // Cuts the attributes off: a browser sends back just the name and value, up to the first
    // semicolon.
    const std::string session = cookie.substr(0, cookie.find(';'));
    const FormData form =
        *FormData::Parse(std::string(OperatorAccess::kFormKeyField) + "=" + access.FormKey());
    EXPECT_EQ(access.FormKey().find("a-token"), std::string::npos);
    // The form key stands in the page, so it must not give away the cookie's value; a change needs
    // both.
    EXPECT_NE(access.FormKey(), session.substr(session.find('=') + 1));

    // A change needs the session cookie, the form key and no sign of another site. The cookie is
    // found among others in the same header. Origin and Sec-Fetch-Site may be missing, as with a
    // client that does not send them, but where they are present they must fit: even the Origin
    // "null" is refused.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> headers;
        bool withKey;
        bool accepted;
    } cases[] = {
        {"the page's own post",
         {{"Cookie", "theme=dark; " + session},
          {"Origin", "http://127.0.0.1:8787"},
          {"Sec-Fetch-Site", "same-origin"}},
         true,
         true},
        {"a client without Fetch metadata", {{"Cookie", session}}, true, true},
        {"not signed in", {{"Origin", "http://127.0.0.1:8787"}}, true, false},
        {"another session", {{"Cookie", "twofold_operator=00"}}, true, false},
        {"without the form key", {{"Cookie", session}}, false, false},
        {"from another site", {{"Cookie", session}, {"Origin", "https://attacker.example"}}, true, false},
        {"from another site, by its Fetch metadata",
         {{"Cookie", session}, {"Sec-Fetch-Site", "cross-site"}},
         true,
         false},
        {"from a page without an origin", {{"Cookie", session}, {"Origin", "null"}}, true, false},
    };
    for (const auto& c : cases) {
        // An empty text means that the change is accepted; otherwise it holds the reason, which is
        // printed when a case fails.
        const std::string refusal = access.ChangeRefusal(Post(c.headers), c.withKey ? form : FormData{});
        EXPECT_EQ(refusal.empty(), c.accepted) << c.what << ": " << refusal;
    }
    EXPECT_TRUE(access.TokenMatches("a-token-of-sixteen-or-more"));
    // One character short: a matching beginning is not enough.
    EXPECT_FALSE(access.TokenMatches("a-token-of-sixteen-or-mor"));
    EXPECT_FALSE(access.TokenMatches(""));
    const std::string fresh = OperatorAccess::NewToken();
    EXPECT_EQ(fresh.size(), 64u);
    EXPECT_NE(fresh, OperatorAccess::NewToken());
}

TEST(OperatorAccessTest, FormsAreDecodedOrRefused) {
    // Pairs are split before they are decoded, so the %26 becomes an ampersand inside the value
    // and does not start a new pair. Names are decoded like values.
    const std::optional<FormData> form = FormData::Parse("a=1&b=x+y%26z&a=2&empty=&flag&%E7%BD%91=%E7%BB%9C");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Value("a"), "2") << "the last of a name counts";
    EXPECT_EQ(form->Value("b"), "x y&z");
    // The fallback is for names that are missing. A name with an empty value, or without an equals
    // sign, is present and gives the empty text.
    EXPECT_EQ(form->Value("empty", "none"), "");
    EXPECT_EQ(form->Value("flag", "none"), "");
    EXPECT_EQ(form->Value("网"), "络");
    EXPECT_FALSE(form->Get("missing"));
    // Two escapes that are cut short, one that is not hexadecimal, a zero byte, and a byte that is
    // not UTF-8. One bad escape refuses the whole form.
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "a=%00", "a=%FF"}) {
        EXPECT_FALSE(FormData::Parse(bad)) << bad;
    }
    EXPECT_EQ(FormData::Parse("x=" + FormEncode("a b&c=d/网"))->Value("x"), "a b&c=d/网");
}

TEST(OperatorAccessTest, TheChangesOfAVersion) {
    const auto before = nlohmann::ordered_json::parse(
        R"({"configs":[{"userLabel":"A","adConfigs":[{"adID":"u","loadTimeout":30}],"showGame":[1,0]}]})");
    // Three kinds of change follow: a value deep inside a list of objects, a list of plain
    // numbers, and a member that is removed.
    auto after = before;
    after["configs"][0]["adConfigs"][0]["loadTimeout"] = 10;
    after["configs"][0]["showGame"] = {1, 1};
    after["configs"][0].erase("userLabel");
    // Lists of objects are followed down to the member that changed, while showGame is named as a
    // whole although just its second number differs. The removed userLabel comes last, though it
    // stands first in the document.
    EXPECT_EQ(ChangedPaths(before, after),
              "configs[0].adConfigs[0].loadTimeout, configs[0].showGame, configs[0].userLabel");
    // The limit counts the paths that are written out; the remaining two are given as a number.
    EXPECT_EQ(ChangedPaths(before, after, 1), "configs[0].adConfigs[0].loadTimeout and 2 more");
    EXPECT_EQ(ChangedPaths(before, before), "");
}

}  // namespace
}  // namespace server
