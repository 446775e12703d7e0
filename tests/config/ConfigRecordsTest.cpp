// The configuration records: defaults, the JSON rules, bucket choice, the packaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/AdConfig.h"
#include "config/AppConfig.h"
#include "config/DataJsonBase.h"
#include "config/EvalUtils.h"
#include "config/GameConfig.h"
#include "config/GameConfigGroup.h"
#include "config/IosUpdateConfig.h"
#include "config/ReadJson.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace config {
namespace {

// Parses the text and fills a default-built record through engine::ReadRecord. The expectation
// holds for every caller, so a document with values of the wrong type, such as the one in
// JsonRules, must still count as read. Malformed JSON makes parse throw, which fails the calling
// test.
GameConfig Entry(const char* json) {
    GameConfig entry;
    EXPECT_TRUE(engine::ReadRecord(nlohmann::json::parse(json), entry)) << json;
    return entry;
}

// "{}" names no field, so each value checked here is the one the record starts with. Whoever
// changes a default has to change it here too.
TEST(GameConfigRecord, EmptyEntryHoldsTheDefaults) {
    const GameConfig entry = Entry("{}");
    EXPECT_EQ(entry.getUserLabel(), "UserA");
    EXPECT_EQ(entry.getLabelRatio(), 100);
    EXPECT_EQ(entry.getAdLoadInterval(), 4);
    // The flags are joined with ||, so a failure says that one of them is on but not which.
    EXPECT_FALSE(entry.shouldPreloadAdBeforeShow() || entry.shouldPreloadAdAfterClose() ||
                 entry.shouldPreLoadBeforeCheck() || entry.shouldOpenErrorReport() ||
                 entry.shouldOpenDataTracker() || entry.shouldOpenDataTrackerBase());
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(entry.showGame, (std::vector<int>{1, 0}));
    EXPECT_EQ(entry.showGameBtnText, (std::vector<std::string>{"经典玩法", "开始游戏"}));
    EXPECT_TRUE(entry.adConfigs.empty());
    EXPECT_TRUE(entry.Urls.empty());
    EXPECT_TRUE(entry.tipCondition.empty());
    EXPECT_TRUE(entry.enableReenterAd && entry.openCashRed && entry.autoEnter && entry.checkUpdate);
    EXPECT_FALSE(entry.isReal2048);
    EXPECT_EQ(entry.continueCount, 1);
    EXPECT_EQ(entry.shooterMinCanShowRedNum, 16);
    EXPECT_EQ(entry.adLoadMaxTime, 0);
    EXPECT_FLOAT_EQ(entry.successRedPacketInterval, 50);
    EXPECT_FLOAT_EQ(entry.failedRedPacketInterval, 30);
    EXPECT_FLOAT_EQ(entry.oneStepSpeed, 0.174f);
    EXPECT_FLOAT_EQ(entry.itemAppearTime, 0.3f);
    EXPECT_FLOAT_EQ(entry.mergeChangeSizeWaitDownTime, 0.03f);
    EXPECT_FLOAT_EQ(entry.getCashLimit, 30);
}

// One document mixes good and bad values: a value that does not fit its field leaves that field at
// its default, while the fields around it are still read and unknown keys are passed over.
TEST(GameConfigRecord, JsonRules) {
    const GameConfig entry = Entry(R"({
        "userLabel": "B", "labelRatio": "70", "adLoadInterval": 4294967296, "continueCount": 3,
        "autoEnter": 0, "openCashRed": false, "minSwipeDist": 1e300, "oneStepSpeed": 2,
        "adLoadMaxTime": 9000000000, "showGame": [0, 1, 1], "showGameBtnText": ["a", 2],
        "Urls": [{"urls": ["http://127.0.0.1:1/"]}, {"urls": []}], "unknownKey": {"x": 1},
        "adConfigs": [{"adID": "uparpu", "loadTimeout": 5}, {}], "UserLabel": "wrong case"})");
    // The document also holds "UserLabel" in another case; the result "B" shows that keys match by
    // exact case.
    EXPECT_EQ(entry.userLabel, "B");
    EXPECT_EQ(entry.labelRatio, 100);    // a text is not an int
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits, so the default 4 shows that the
    // value was refused and not wrapped.
    EXPECT_EQ(entry.adLoadInterval, 4);  // beyond 32 bits
    EXPECT_EQ(entry.continueCount, 3);
    EXPECT_TRUE(entry.autoEnter);  // a number is not a bool
    EXPECT_FALSE(entry.openCashRed);
    // The largest float is about 3.4e38, so 1e300 would turn into infinity if it were simply
    // converted.
    EXPECT_FLOAT_EQ(entry.minSwipeDist, 20);  // beyond float
    // The JSON value is the integer 2: a float field takes whole numbers as well, although an int
    // field does not take a text.
    EXPECT_FLOAT_EQ(entry.oneStepSpeed, 2);
    // This field must stay 64 bits wide: 9000000000 is above the 32-bit maximum of 2147483647.
    EXPECT_EQ(entry.adLoadMaxTime, 9'000'000'000);
    EXPECT_EQ(entry.showGame, (std::vector<int>{0, 1, 1}));  // an array replaces the default whole
    // In ["a", 2] the 2 is not a text, so the whole array is dropped, the valid "a" included, and
    // both default captions remain.
    EXPECT_EQ(entry.showGameBtnText, (std::vector<std::string>{"经典玩法", "开始游戏"}));  // one bad element
    // The entry with an empty "urls" list still counts. A wrong size has to stop the test here,
    // because the next line indexes the vector.
    ASSERT_EQ(entry.Urls.size(), 2u);
    EXPECT_EQ(entry.Urls[0].urls, (std::vector<std::string>{"http://127.0.0.1:1/"}));
    ASSERT_EQ(entry.adConfigs.size(), 2u);
    // loadTimeout 5 turns the check on. The second entry is {}, so it shows that a record inside
    // an array starts from its own defaults in the same way as a top-level one.
    EXPECT_TRUE(entry.adConfigs[0].checkLoadTimeout());
    EXPECT_FALSE(entry.adConfigs[1].checkLoadTimeout());
    EXPECT_TRUE(entry.adConfigs[1].enableReenterAd);
    EXPECT_EQ(entry.adConfigs[1].reportInterval, 60);
}

// The lists replace the defaults whole, so they may be shorter than the number of modes. The
// accessors fall back entry by entry: with [] index 0 gives the built-in 1 (shown) and index 1 the
// built-in 0 (hidden).
TEST(GameConfigRecord, ShortModeListsKeepTheDefaultsOfTheMissingEntries) {
    const GameConfig entry = Entry(R"({"showGame": [], "showGameBtnText": []})");
    EXPECT_TRUE(entry.IsGameShown(0)) << "entry 0 defaults to shown";
    EXPECT_FALSE(entry.IsGameShown(1));
    EXPECT_FALSE(Entry(R"({"showGame": [0]})").IsGameShown(0)) << "a given entry wins";
    EXPECT_EQ(entry.GameButtonText(0), "经典玩法");
    EXPECT_EQ(entry.GameButtonText(1), "开始游戏");
    const GameConfig both = Entry(R"({"showGame": [1, 1], "showGameBtnText": ["C", "S"]})");
    EXPECT_TRUE(both.IsGameShown(1));
    EXPECT_EQ(both.GameButtonText(1), "S");
    // Index 2 lies past the given list and past the two built-in entries, so there is nothing to
    // fall back on: the mode is hidden and its caption is empty.
    EXPECT_FALSE(both.IsGameShown(2)) << "a mode past the built-in entries is hidden unless offered";
    EXPECT_EQ(both.GameButtonText(2), "");
    EXPECT_TRUE(Entry(R"({"showGame": [1, 1, 1]})").IsGameShown(2));
}

// Writes a record with ToJson, parses the text and reads it again. The values differ from what an
// empty entry would give where it matters, so a field lost on the way shows up.
TEST(AdConfigRecord, CachedFormReadsBackEqual) {
    AdConfig original;
    original.adID = "uparpu";
    original.enableBanner = true;
    original.enableReenterAd = false;
    // The quote inside the key must be escaped when written, or the cached text would not parse
    // again.
    original.appKey = "k\"ey";
    original.loadTimeout = -3;
    original.reportInterval = 15;
    const std::string cached = original.ToJson().dump();
    // Position 0 is the opening brace, so finding the quoted name at 1 means that adID is the
    // first field written.
    EXPECT_EQ(cached.find("\"adID\""), 1u) << "fields are written in declaration order";

    AdConfig back;
    ASSERT_TRUE(engine::ReadRecord(nlohmann::json::parse(cached), back));
    // Comparing the two JSON forms covers every field that ToJson writes, without an operator== on
    // the record.
    EXPECT_EQ(back.ToJson(), original.ToJson());
    // The timeout of -3 survives the round trip, and a negative value leaves the check off.
    EXPECT_FALSE(back.checkLoadTimeout());
}

// Parse must give no group and must say why. The cases run from text that is not JSON, through
// valid JSON whose root is not an object, to "configs" that is missing, empty, holds a number or
// is a single object instead of a list.
TEST(GameConfigGroupDocument, UnreadableDocuments) {
    const char* documents[] = {"",
                               "not json",
                               "[1, 2]",
                               "{}",
                               R"({"configs": []})",
                               R"({"configs": [1]})",
                               R"({"configs": {"userLabel": "A"}})"};
    for (const char* text : documents) {
        // Declared inside the loop so that a message from the previous document cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(GameConfigGroup<GameConfig>::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    // The smallest accepted document: one entry, which may be empty. Fields beside "configs" are
    // read from the root object and keep their defaults when absent.
    const auto group =
        GameConfigGroup<GameConfig>::Parse(R"({"configs": [{}], "configLoaderTimeout": 1.5})", error);
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->configLoaderTimeout, 1.5f);
    EXPECT_FALSE(group->enableConfigLoader);
}

// Builds a two-entry group from text, so the bucket tests go through Parse as a real document
// does. EXPECT is used because the ASSERT macros return without a value and do not compile in a
// function that returns one.
GameConfigGroup<GameConfig> Buckets(int ratioA, int ratioB) {
    std::string error;
    const std::string text = R"({"configs": [{"userLabel": "A", "labelRatio": )" + std::to_string(ratioA) +
                             R"(}, {"userLabel": "B", "labelRatio": )" + std::to_string(ratioB) + "}]}";
    auto group = GameConfigGroup<GameConfig>::Parse(text, error);
    EXPECT_TRUE(group) << error;
    return *group;
}

// The ratios are added up in list order and the first entry whose running sum is above the draw
// wins. With 30/70 the draws 0 to 29 give A and 30 to 99 give B. With 40/40 the sums are 40 and
// 80, so 79 gives B, while 80 passes both and falls back to A.
TEST(GameConfigGroupDocument, DrawsFallIntoBucketsByRatio) {
    struct Case {
        int ratioA, ratioB, draw;
        const char* expected;
    };
    // The last rows guard the arithmetic. Two ratios of 2147483647 add up to more than an int
    // holds, yet draw 99 must land in A. A negative ratio lowers the sum: -50 and 100 give -50 and
    // 50, so 49 is B and 50 falls back to A.
    const Case cases[] = {
        {30, 70, 0, "A"},
        {30, 70, 29, "A"},
        {30, 70, 30, "B"},
        {30, 70, 99, "B"},
        {40, 40, 79, "B"},
        {40, 40, 80, "A"},
        {40, 40, 99, "A"},  // ratios short of 100: the first entry
        {2147483647, 2147483647, 99, "A"},
        {-50, 100, 49, "B"},
        {-50, 100, 50, "A"},
    };
    for (const Case& c : cases) {
        const auto group = Buckets(c.ratioA, c.ratioB);
        int draws = 0;
        // An empty label means that no bucket is stored yet, so the group has to ask the callback
        // for a number.
        const auto chosen = group.GetConfigByLabel("", [&] {
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(chosen->userLabel, c.expected) << c.ratioA << "/" << c.ratioB << " draw " << c.draw;
        // Exactly one draw per choice; further draws would advance the caller's generator and
        // change what it yields next.
        EXPECT_EQ(draws, 1);
    }
}

// A player keeps the bucket given earlier. The callback would return 99, which is B under 30/70,
// so the answer A can only come from the stored label.
TEST(GameConfigGroupDocument, StoredLabelIsKeptWithoutADraw) {
    const auto group = Buckets(30, 70);
    bool drew = false;
    EXPECT_EQ(group
                  .GetConfigByLabel("A",
                                    [&] {
                                        drew = true;
                                        return 99;
                                    })
                  ->userLabel,
              "A");
    EXPECT_FALSE(drew);
    // A label that no entry carries any more is handled like an empty one: draw 10 is below 30,
    // hence A.
    EXPECT_EQ(group.GetConfigByLabel("gone", [] { return 10; })->userLabel, "A");
}

// The fixed seed makes the run repeatable. For 10000 draws at 30 percent the standard deviation is
// about 46, so a tolerance of 200 is over four times that and still catches a shifted bucket
// border.
TEST(GameConfigGroupDocument, SeededDrawsSplitThirtySeventy) {
    const auto group = Buckets(30, 70);
    engine::Random random(2026);
    int inA = 0;
    for (int i = 0; i < 10000; ++i) {
        inA += group.GetConfigByLabel("", [&] { return random.Range(0, 100); })->userLabel == "A" ? 1 : 0;
    }
    EXPECT_NEAR(inA, 3000, 200);
}

class PackagedResources : public ::testing::Test {
protected:
    // The log must be declared first: the other two members are built from it, and members are
    // created in order of declaration and destroyed in reverse.
    engine::Log log;
    support::LogCapture capture{log};
    engine::Resources resources{TWOFOLD_ASSETS_DIR, log};
};

// Reads the document from the packaged assets, so an edit to that file can fail this test without
// a change in the code.
TEST_F(PackagedResources, PackagedGameConfigWorksOutOfTheBox) {
    const std::optional<std::string> text = resources.LoadText("Configs/GameConfig/GameConfig");
    ASSERT_TRUE(text);
    std::string error;
    const auto group = GameConfigGroup<GameConfig>::Parse(*text, error);
    ASSERT_TRUE(group) << error;
    const GameConfig& entry = *group->configs.front();
    EXPECT_TRUE(entry.IsGameShown(0));
    EXPECT_TRUE(entry.IsGameShown(1));
    EXPECT_FALSE(entry.autoEnter);
    EXPECT_TRUE(entry.openCashRed);
    // These assertions have to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(entry.Urls.empty());
    ASSERT_FALSE(entry.Urls.front().urls.empty());
    ASSERT_EQ(entry.adConfigs.size(), 1u);
    const AdConfig& ad = entry.adConfigs.front();
    EXPECT_EQ(ad.adID, "uparpu");
    EXPECT_TRUE(ad.enableInterstitial && ad.enableReward && ad.enableBanner && ad.enableNative &&
                ad.enableSplash && ad.enableReenterAd);
    ASSERT_FALSE(entry.tipCondition.empty());
    engine::Random random(1);
    // Each name used in the packaged tipCondition has to be listed here, because an unknown name
    // makes the evaluation throw. The result is discarded: only the absence of an exception
    // counts.
    const EvalUtils::Values values = {{"currentLevel", std::int32_t{1}},
                                      {"tipUid", std::int32_t{0}},
                                      {"interstitialShowCount", std::int32_t{0}},
                                      {"rewardShowCount", std::int32_t{0}},
                                      {"tipShowed", false}};
    EXPECT_NO_THROW((void)EvalUtils::EvalExpression(entry.tipCondition, values, log, random));
}

TEST_F(PackagedResources, PackagedAppConfigHasBothLanguages) {
    const auto app = AppConfig::Load(resources, log);
    EXPECT_EQ(app->GetLocalizedConfig("cn").lang, "cn");
    EXPECT_EQ(app->GetLocalizedConfig("en").lang, "en");
    const std::string url = app->GetLocalizedConfig("en").configURL;
    // Both placeholders must still be in the address after loading, since they are filled in
    // later.
    EXPECT_NE(url.find("{0}"), std::string::npos);
    EXPECT_NE(url.find("{1}"), std::string::npos);
    EXPECT_FALSE(app->GetFakeOrRealApplicationID().empty());
}

TEST(AppConfigRecord, LanguagesAndIdentifiers) {
    AppConfig app;
    ASSERT_TRUE(engine::ReadRecord(nlohmann::json::parse(R"({"applicationID": "com.twofold.game",
        "localizedConfigs": [{"lang": "cn", "configURL": "c"}, {"lang": "en", "configURL": "e"}]})"),
                                   app));
    EXPECT_EQ(app.channelID, "default");
    EXPECT_TRUE(app.isRequestPermission);
    EXPECT_EQ(app.GetLocalizedConfig("en").configURL, "e");
    // An unknown language gets the first entry of the list, so the order in the document decides
    // the fallback.
    EXPECT_EQ(app.GetLocalizedConfig("fr").configURL, "c");  // none matches: the first
    // The fake identifier wins as soon as it is not empty; until then the real one is returned.
    EXPECT_EQ(app.GetFakeOrRealApplicationID(), "com.twofold.game");
    app.fakeApplicationID = "com.other";
    EXPECT_EQ(app.GetFakeOrRealApplicationID(), "com.other");
    // With no localized entries at all the lookup still returns a record, whose address is empty.
    EXPECT_EQ(AppConfig{}.GetLocalizedConfig("cn").configURL, "");

    for (const char* chinese :
         {"Chinese", "ChineseSimplified", "ChineseTraditional", "zh_TW.UTF-8", "zh-CN", "zh"}) {
        EXPECT_EQ(AppConfig::lang(chinese), "cn") << chinese;
    }
    // "zhuang" starts with "zh" but has no separator after it, so a plain prefix test would
    // wrongly make it Chinese. An empty name counts as English.
    for (const char* other : {"English", "en_US.UTF-8", "German", "", "zhuang"}) {
        EXPECT_EQ(AppConfig::lang(other), "en") << other;
    }
}

TEST(IosUpdateConfigRecord, Defaults) {
    IosUpdateConfig update;
    ASSERT_TRUE(engine::ReadRecord(nlohmann::json::parse(R"({"updateOn": true})"), update));
    EXPECT_TRUE(update.updateOn);
    EXPECT_EQ(update.newVersion, "0.0");
    EXPECT_EQ(update.updateTitle, "更新版本");
    EXPECT_EQ(update.updateDesc, "发现新版本，是否更新?");
}

struct Colour {
    std::string name;
    // The initial value matters: "blue" below has no "value" key, so this 0 is what it keeps.
    int value = 0;
};
void FromJson(const nlohmann::json& object, Colour& record) {
    engine::ReadField(object, "name", record.name);
    engine::ReadField(object, "value", record.value);
}
struct ColourTable : DataJsonBase<Colour> {};

// Tables are looked up as Json/<name>.json under the resource root, and callers pass the bare
// name.
TEST(ReadJsonTables, ReadsAListDocumentOrNone) {
    const support::TempDir dir("config-readjson");
    std::filesystem::create_directories(dir / "Json");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "Json" / "Colours.json")
        << R"({"Data": [{"name": "red", "value": 1}, {"name": "blue"}]})";
    std::ofstream(dir / "Json" / "Broken.json") << R"({"Data": [)";
    engine::Log log;
    support::LogCapture capture(log);
    engine::Resources resources(dir.path(), log);

    const auto table = ReadJson::GetT<ColourTable>(resources, "Colours");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Data.size(), 2u);
    EXPECT_EQ(table->Data[1].name, "blue");
    EXPECT_EQ(table->Data[1].value, 0);
    // A missing file and one cut off in the middle give the same empty result, so a caller needs a
    // single check for both.
    EXPECT_FALSE(ReadJson::GetT<ColourTable>(resources, "Missing"));
    EXPECT_FALSE(ReadJson::GetT<ColourTable>(resources, "Broken"));
}

}  // namespace
}  // namespace config
