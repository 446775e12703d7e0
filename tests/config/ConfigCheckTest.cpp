// Configuration documents checked before they are served: what the game's readers would leave at
// a default, buckets that do not add up, and tip conditions the evaluator refuses.
#include "config/ConfigCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace config {
namespace {

// Feeds small documents to CheckConfigDocument and compares the paths of the reported faults with
// an expected list. Document wraps an array of entries into a whole document, and Paths strips the
// faults down to where they are, so messages are compared in just a few places. The last test
// turns to TipConditionDraws, which evaluates one condition for each RAND draw.
nlohmann::json Document(const char* entries) {
    return nlohmann::json::parse(std::string(R"({"configs": )") + entries + "}");
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for a negative char, so the byte goes through unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Keeps order and repeats, so a comparison also fails when a fault is reported twice or in another
// place of the list.
std::vector<std::string> Paths(const std::vector<ConfigFault>& faults) {
    std::vector<std::string> paths;
    for (const ConfigFault& fault : faults) {
        paths.push_back(fault.path);
    }
    return paths;
}

TEST(ConfigCheck, ThePackagedDocumentPasses) {
    std::ifstream in(std::string(TWOFOLD_ASSETS_DIR) + "/Configs/GameConfig/GameConfig.json");
    std::stringstream text;
    // If the file cannot be opened the text stays empty and parse throws, so a missing document
    // fails the test instead of passing as faultless.
    text << in.rdbuf();
    EXPECT_TRUE(CheckConfigDocument(nlohmann::json::parse(text.str())).empty());
}

TEST(ConfigCheck, ValuesTheReadersWouldLeaveAtTheirDefaults) {
    // 4294967296 is 2 to the 32nd and does not fit an int, and 1e300 is beyond a float.
    // continueCount and unknownKey are there to show that a good value and an unknown key give no
    // fault.
    const auto faults = CheckConfigDocument(Document(R"([{
        "labelRatio": "100", "adLoadInterval": 4294967296, "autoEnter": 0, "minSwipeDist": 1e300,
        "adLoadMaxTime": 1.5, "showGameBtnText": ["a", 2], "continueCount": 2,
        "adConfigs": [{"adID": "uparpu", "loadTimeout": "30"}, 7], "Urls": {"urls": []},
        "UserLabel": "wrong case", "openCashRed": false, "unknownKey": {"x": 1}}])"));
    // The order is the checker's, not the document's. The entry 7 in adConfigs is reported twice:
    // for not being an object, and at the end for its adID.
    EXPECT_EQ(Paths(faults),
              (std::vector<std::string>{
                  "configs[0].labelRatio", "configs[0].adLoadInterval", "configs[0].adConfigs[0].loadTimeout",
                  "configs[0].adConfigs[1]", "configs[0].adLoadMaxTime", "configs[0].minSwipeDist",
                  "configs[0].autoEnter", "configs[0].showGameBtnText", "configs[0].Urls",
                  "configs[0].UserLabel", "configs[0].adConfigs[1].adID"}));
    EXPECT_EQ(faults[0].message, "must be a whole number from -2147483648 to 2147483647");
    // Index 9 is the UserLabel entry of the list above, so a change in the checking order moves
    // it.
    EXPECT_EQ(faults[9].message, "is not read by the game: the key is spelled userLabel");
}

TEST(ConfigCheck, BucketsAndTheirShares) {
    // The shares must add up to 100 and each must be in range by itself: 120 and -20 give 100, so
    // both entries are reported but not the sum. A repeated label is reported at its second use.
    struct Case {
        const char* entries;
        std::vector<std::string> paths;
    } cases[] = {
        {R"([{"userLabel": "A", "labelRatio": 30, "openCashRed": false},
             {"userLabel": "B", "labelRatio": 70, "openCashRed": false}])",
         {}},
        {R"([{"userLabel": "A", "labelRatio": 40, "openCashRed": false},
             {"userLabel": "B", "labelRatio": 40, "openCashRed": false}])",
         {"configs"}},
        {R"([{"userLabel": "A", "labelRatio": 50, "openCashRed": false},
             {"userLabel": "A", "labelRatio": 50, "openCashRed": false}])",
         {"configs[1].userLabel"}},
        {R"([{"userLabel": "", "labelRatio": 120, "openCashRed": false},
             {"userLabel": "B", "labelRatio": -20, "openCashRed": false}])",
         {"configs[0].labelRatio", "configs[0].userLabel", "configs[1].labelRatio"}},
        {R"([])", {"configs"}},
        {R"([{"openCashRed": false}, 3])", {"configs[1]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths(CheckConfigDocument(Document(c.entries))), c.paths) << c.entries;
    }
    EXPECT_EQ(CheckConfigDocument(Document(R"([{"userLabel": "A", "labelRatio": 40, "openCashRed": false},
                                               {"userLabel": "B", "labelRatio": 40, "openCashRed": false}])"))
                  .front()
                  .message,
              "the buckets' labelRatio values add up to 80, not 100");
}

TEST(ConfigCheck, ModesNetworksAndServers) {
    // The first Urls entry passes with a full http address and a lone "/". The other three fail:
    // an empty list, another scheme, and a "//" form, which would name another host.
    const auto faults = CheckConfigDocument(Document(R"([{
        "showGame": [1, 2], "showGameBtnText": ["only one"], "adConfigs": [{"adID": ""}],
        "Urls": [{"urls": ["http://127.0.0.1:8787/", "/"]}, {"urls": []}, {"urls": ["ftp://x"]},
                 {"urls": ["//elsewhere.example/"]}]}])"));
    EXPECT_EQ(Paths(faults),
              (std::vector<std::string>{"configs[0].showGame", "configs[0].showGameBtnText",
                                        "configs[0].adConfigs[0].adID", "configs[0].Urls[1].urls",
                                        "configs[0].Urls[2].urls", "configs[0].Urls[3].urls"}));
    // Without "openCashRed": false a missing Urls is a fault, which is why the other small
    // documents carry that key.
    EXPECT_EQ(Paths(CheckConfigDocument(Document(R"([{"showGame": [1]}])"))),
              (std::vector<std::string>{"configs[0].showGame", "configs[0].Urls"}));
}

TEST(ConfigCheck, TipConditionsTheEvaluatorRefuses) {
    // The expected parts are in lower case because they are searched for in the lowered message.
    // The last condition divides by zero at RAND 50 alone, so a single failing draw is enough to
    // refuse it.
    const struct {
        const char* condition;
        const char* message;  // a part of the evaluator's message; empty: accepted
    } cases[] = {
        {"currentLevel >= 3 && RAND < 50 && !tipShowed", ""},
        {"currentLevel <> 3", ""},
        {"currentLevel != 3", "unexpected 'not'"},
        {"currentLevel > 1&&tipShowed", "unexpected 'andtipshowed'"},
        {"playerAge > 3", "'playerage' is not defined"},
        {"currentLevel + 1", "not true or false"},
        {"tipShowed > 1", "cannot compare boolean and int32"},
        {"100 \\ (RAND - 50) > 0", "division"},
    };
    for (const auto& c : cases) {
        // This base document has no fault of its own, so whatever is reported comes from the
        // condition.
        nlohmann::json document = Document(R"([{"openCashRed": false}])");
        document["configs"][0]["tipCondition"] = c.condition;
        const auto faults = CheckConfigDocument(document);
        if (*c.message == '\0') {
            EXPECT_TRUE(faults.empty()) << c.condition << ": " << (faults.empty() ? "" : faults[0].message);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.condition;
        EXPECT_EQ(faults[0].path, "configs[0].tipCondition");
        EXPECT_NE(Lower(faults[0].message).find(c.message), std::string::npos) << faults[0].message;
    }
}

TEST(ConfigCheck, PreviewOfATipCondition) {
    // Bit i holds the result for RAND equal to i: draws 0 to 49 satisfy the condition, 50 no
    // longer does.
    EXPECT_EQ(TipConditionDraws("RAND < 50", {}).count(), 50u);
    EXPECT_TRUE(TipConditionDraws("RAND < 50", {})[49]);
    EXPECT_FALSE(TipConditionDraws("RAND < 50", {})[50]);
    TipState veteran;
    veteran.currentLevel = 5;
    // Level 5 meets the first part and no tip was shown, so RAND alone decides and 20 draws
    // remain. Setting tipShowed below brings that to none.
    EXPECT_EQ(TipConditionDraws("currentLevel >= 3 && RAND < 20 && !tipShowed", veteran).count(), 20u);
    veteran.tipShowed = true;
    EXPECT_EQ(TipConditionDraws("currentLevel >= 3 && RAND < 20 && !tipShowed", veteran).count(), 0u);
    // A condition that cannot be read throws; it is not taken for one that never holds.
    EXPECT_THROW((void)TipConditionDraws("currentLevel != 3", {}), ExpressionError);
}

}  // namespace
}  // namespace config
