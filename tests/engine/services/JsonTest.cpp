/*
 * Reads JSON text into plain structs and checks which values are taken and which leave a field's
 * default in place. Each struct has a FromJson that makes one ReadField call per key. The tests do
 * not call FromJson themselves: Read goes through ParseJson and then ReadRecord, which reaches it
 * by the argument's type. ExpectDefaults compares a result with a freshly built Settings, so the
 * defaults in the struct are the expected values of the failure cases.
 */
#include "engine/util/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Shade { Day = 1, Night = 2 };

// The defaults differ from the values in the documents, so a test can tell a field that was read
// from one that was left alone.
struct Reward {
    int coins = 5;
    std::string label = "none";
};

void FromJson(const nlohmann::json& j, Reward& r) {
    ReadField(j, "coins", r.coins);
    ReadField(j, "label", r.label);
}

// The defaults are neither zero nor empty, so a field that a failed read had cleared would not
// pass ExpectDefaults.
struct Settings {
    int count = 3;
    std::int8_t small = 1;
    std::uint16_t port = 80;
    std::int64_t big = 7;
    float speed = 1.5f;
    double ratio = 0.25;
    bool enabled = true;
    std::string name = "default";
    Shade shade = Shade::Day;
    std::vector<int> weights{1, 2};
    std::vector<std::string> tags{"a"};
    std::map<std::string, int> limits{{"x", 1}};
    Reward reward;
    std::vector<Reward> rewards{Reward{}};
};

void FromJson(const nlohmann::json& j, Settings& s) {
    ReadField(j, "count", s.count);
    ReadField(j, "small", s.small);
    ReadField(j, "port", s.port);
    ReadField(j, "big", s.big);
    ReadField(j, "speed", s.speed);
    ReadField(j, "ratio", s.ratio);
    ReadField(j, "enabled", s.enabled);
    ReadField(j, "name", s.name);
    ReadField(j, "shade", s.shade);
    ReadField(j, "weights", s.weights);
    ReadField(j, "tags", s.tags);
    ReadField(j, "limits", s.limits);
    ReadField(j, "reward", s.reward);
    ReadField(j, "rewards", s.rewards);
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold an ASSERT. If
// the text does not parse, the failure is recorded and the defaults come back.
Settings Read(const char* text) {
    Settings settings;
    const auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    if (json) {
        ReadRecord(*json, settings);
    }
    return settings;
}

// Reward has no equality operator, so the nested one is compared by its coins and the array by its
// length. The document is printed with a failure because the caller loops over several.
void ExpectDefaults(const Settings& s, const char* document) {
    const Settings d;
    EXPECT_EQ(s.count, d.count) << document;
    EXPECT_EQ(s.small, d.small) << document;
    EXPECT_EQ(s.port, d.port) << document;
    EXPECT_EQ(s.big, d.big) << document;
    EXPECT_EQ(s.speed, d.speed) << document;
    EXPECT_EQ(s.ratio, d.ratio) << document;
    EXPECT_EQ(s.enabled, d.enabled) << document;
    EXPECT_EQ(s.name, d.name) << document;
    EXPECT_EQ(s.shade, d.shade) << document;
    EXPECT_EQ(s.weights, d.weights) << document;
    EXPECT_EQ(s.tags, d.tags) << document;
    EXPECT_EQ(s.limits, d.limits) << document;
    EXPECT_EQ(s.reward.coins, d.reward.coins) << document;
    EXPECT_EQ(s.rewards.size(), d.rewards.size()) << document;
}

TEST(JsonTest, PresentKeysOfTheRightTypeAreRead) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes through only if it is
    // read as an integer. The whole number 2 must also fit the float field, and the unknown key
    // must do no harm.
    const Settings s = Read(R"({"count": 9, "small": -100, "port": 8080, "big": 9007199254740993,
        "speed": 2, "ratio": 0.5, "enabled": false, "name": "hard", "shade": 2,
        "weights": [5, 6, 7], "tags": [], "limits": {"y": 4}, "reward": {"coins": 50},
        "rewards": [{"label": "first"}, {"coins": 1, "label": "second"}], "unknown": [1, {"x": 2}]})");
    EXPECT_EQ(s.count, 9);
    EXPECT_EQ(s.small, -100);
    EXPECT_EQ(s.port, 8080);
    EXPECT_EQ(s.big, 9007199254740993);
    EXPECT_EQ(s.speed, 2.f);
    EXPECT_EQ(s.ratio, 0.5);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.name, "hard");
    EXPECT_EQ(s.shade, Shade::Night);
    EXPECT_EQ(s.weights, (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(s.tags.empty());  // an empty array replaces the default too
    // The default entry "x" is gone: a map that is read replaces the old one and is not merged
    // into it.
    EXPECT_EQ(s.limits, (std::map<std::string, int>{{"y", 4}}));
    EXPECT_EQ(s.reward.coins, 50);
    EXPECT_EQ(s.reward.label, "none");  // absent in the nested object: its default stays
    ASSERT_EQ(s.rewards.size(), 2u);
    // This element gives no coins, so it starts from Reward's own default of 5.
    EXPECT_EQ(s.rewards[0].coins, 5);
    EXPECT_EQ(s.rewards[0].label, "first");
    EXPECT_EQ(s.rewards[1].coins, 1);
}

TEST(JsonTest, UnfitValuesKeepTheDefaults) {
    // The range cases sit just past the limits where they can: 2147483648 is INT32_MAX + 1, 128 is
    // one above an int8, 65536 one above a uint16. 1e39 exceeds the largest float, about 3.4e38,
    // and 4294967296 is 2^32, which would wrap to 0 in the enum's int.
    const char* documents[] = {
        "{}",
        R"({"count": "9", "small": 1.5, "port": -1, "big": 1e300, "speed": "fast", "ratio": null,
            "enabled": 1, "name": 5, "shade": "Night", "weights": {"0": 1}, "tags": "a",
            "limits": [1], "reward": 3, "rewards": {}})",
        // numbers out of the field's range
        R"({"count": 2147483648, "small": 128, "port": 65536, "big": 18446744073709551615,
            "speed": 1e39, "shade": 4294967296})",
        // one element of the wrong type spoils the whole array or map
        R"({"weights": [1, "2", 3], "tags": ["a", null], "limits": {"a": 1, "b": "2"},
            "rewards": [{"coins": 1}, 2]})",
    };
    for (const char* document : documents) {
        ExpectDefaults(Read(document), document);
    }
}

TEST(JsonTest, WholeNumbersWrittenWithAFractionAreRead) {
    EXPECT_EQ(Read(R"({"count": 12.0})").count, 12);
    // The lowest int is still in range, although the fraction makes the parser hold it as a
    // floating-point number.
    EXPECT_EQ(Read(R"({"count": -2147483648.0})").count, INT32_MIN);
}

TEST(JsonTest, DocumentsThatAreNotObjectsLeaveTheRecordAlone) {
    for (const char* text : {"[]", "3", "\"text\"", "null"}) {
        Settings s;
        // All four texts are valid JSON, so ParseJson yields a value that may be dereferenced; the
        // refusal comes from ReadRecord.
        EXPECT_FALSE(ReadRecord(*ParseJson(text), s)) << text;
        ExpectDefaults(s, text);
    }
}

TEST(JsonTest, ParseJsonReportsBadTextWithoutThrowing) {
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\": ", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseJson("").has_value());
    EXPECT_FALSE(ParseJson("{} trailing").has_value());
    ASSERT_TRUE(ParseJson(R"({"a": [1, 2]})").has_value());
    EXPECT_EQ((*ParseJson(R"({"a": [1, 2]})"))["a"][1], 2);
}

}  // namespace
}  // namespace engine
