// The weighted draw of the next value.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/nextvalue/NextValue.h"
#include "core/progress/GameDataManager.h"
#include "engine/util/Random.h"
#include "foundation/Services.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using core::ValuePer;

// The weights add up to 10, so draws 0 to 4 give 2, draws 5 to 7 give 4, and draws 8 and 9 give 8.
const std::vector<ValuePer> kWeights = {{2, 5}, {4, 3}, {8, 2}};

TEST(NextValue, EachDrawFallsIntoItsEntry) {
    const int expected[] = {2, 2, 2, 2, 2, 4, 4, 4, 8, 8};
    // The sum is the exclusive upper bound of the draws. The entry 8 counts although it equals the
    // limit: only values above the limit drop out.
    ASSERT_EQ(core::DrawableWeight(kWeights, 8), 10);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(core::ValueForDraw(kWeights, 8, r), expected[r]) << "r = " << r;
    }
    EXPECT_EQ(core::ValueForDraw(kWeights, 8, 10), 0) << "past the end";
}

TEST(NextValue, EntriesAboveTheLargestValueAreNeverDrawn) {
    // The large entry stands first, so skipping it must not shift the others.
    const std::vector<ValuePer> weights = {{64, 50}, {2, 1}, {4, 1}, {16, 50}};
    // With the limit 8 the entries 64 and 16 drop out, which leaves 1 + 1 = 2 and the draws 0 and
    // 1.
    EXPECT_EQ(core::DrawableWeight(weights, 8), 2);
    EXPECT_EQ(core::ValueForDraw(weights, 8, 0), 2);
    EXPECT_EQ(core::ValueForDraw(weights, 8, 1), 4);
    // If the two large entries still counted, they would hold 100 of the 102 weight units, so 200
    // draws would almost surely hit one.
    engine::Random random(3);
    for (int i = 0; i < 200; ++i) {
        const int value = core::NextValue(weights, 8, true, random);
        ASSERT_TRUE(value == 2 || value == 4) << value;
    }
}

// The seed is fixed, so a run is repeatable. The tolerance of 300 is wide: for 10000 draws at one
// half the standard deviation is 50, and it is smaller for the other two entries.
TEST(NextValue, SeededDrawsFollowTheWeights) {
    engine::Random random(42);
    std::map<int, int> counts;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[core::NextValue(kWeights, 8192, true, random)];
    }
    // This has to come before the lookups below, because operator[] on a map inserts a missing key
    // and would hide a value that was never drawn.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[2], kDraws * 5 / 10, 300);
    EXPECT_NEAR(counts[4], kDraws * 3 / 10, 300);
    EXPECT_NEAR(counts[8], kDraws * 2 / 10, 300);

    // Two generators with the same seed must stay in step draw by draw, so the result depends on
    // nothing but the arguments and the generator's state.
    engine::Random again(42);
    engine::Random same(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(core::NextValue(kWeights, 8192, true, again), core::NextValue(kWeights, 8192, true, same));
    }
}

TEST(NextValue, TheTutorialAlwaysShootsTwo) {
    engine::Random random(1);
    for (int i = 0; i < 20; ++i) {
        // The false argument bypasses the weights: the result is 2 even though the list holds only
        // 64.
        EXPECT_EQ(core::NextValue({{64, 1}}, 8192, false, random), 2);
    }
}

TEST(NextValue, ListsWithoutPositiveWeightsGiveZero) {
    engine::Random random(1);
    EXPECT_EQ(core::NextValue({}, 8192, true, random), 0);
    EXPECT_EQ(core::NextValue({{2, 0}, {4, -7}}, 8192, true, random), 0);
    // A negative weight is not a debt that shifts the entries after it.
    const std::vector<ValuePer> weights = {{2, -100}, {4, 1}};
    // The -100 counts as 0, so the total is 1 and the single possible draw falls to 4. Summed as
    // it stands, the total would be -99.
    EXPECT_EQ(core::NextValue(weights, 8192, true, random), 4);
    // Huge weights do not overflow the sum.
    EXPECT_EQ(core::DrawableWeight({{2, 2000000000}, {4, 2000000000}}, 8192), 2147483647);
}

}  // namespace

// One refused table: document is the JSON text, and why is a fragment that the error message must
// contain, so the rest of the wording may change freely.
struct WeightsCase {
    const char* name;
    const char* document;
    const char* why;
};

class RefusedWeights : public ::testing::TestWithParam<WeightsCase> {};

// A table that would draw bricks of value 0 (or of no value at all) is refused with its reason.
TEST_P(RefusedWeights, SayWhy) {
    const WeightsCase& c = GetParam();
    std::string error;
    // parse throws on malformed text, so a document here has to be valid JSON; the refusal then
    // comes from ReadWeights itself.
    EXPECT_FALSE(core::ReadWeights(nlohmann::json::parse(c.document), error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
}

// Messages number the entries from 1: the -5 stands second and is reported as entry 2. An empty
// list and one of zeros share the same reason, as both sum to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWeights,
    ::testing::Values(
        WeightsCase{"allZero", R"({"m_ValueList": [{"Value": 2, "Per": 0}, {"Value": 4, "Per": 0}]})",
                    "add up to 0"},
        WeightsCase{"empty", R"({"m_ValueList": []})", "add up to 0"},
        WeightsCase{"negative", R"({"m_ValueList": [{"Value": 2, "Per": 30}, {"Value": 4, "Per": -5}]})",
                    "entry 2 has the weight -5"},
        WeightsCase{"valueAsText", R"({"m_ValueList": [{"Value": "2", "Per": 30}]})", "entry 1 is not"},
        WeightsCase{"weightAsFraction", R"({"m_ValueList": [{"Value": 2, "Per": 0.5}]})", "entry 1 is not"},
        WeightsCase{"missingWeight", R"({"m_ValueList": [{"Value": 2}]})", "entry 1 is not"},
        WeightsCase{"notAPowerOfTwo", R"({"m_ValueList": [{"Value": 6, "Per": 1}]})", "value 6"},
        WeightsCase{"pastTheLargestBrick", R"({"m_ValueList": [{"Value": 16384, "Per": 1}]})", "value 16384"},
        WeightsCase{"noList", R"({"m_ValueList": {"Value": 2, "Per": 1}})", "no list"}),
    support::CaseName{});

// Ties the shipped file to the table in code: a change to one fails here until the other follows.
// The assertion on packaged stops the test before an empty result is dereferenced.
TEST(NextValue, ThePackagedWeightsAreTheBuiltInOnes) {
    std::ifstream file(std::string(TWOFOLD_ASSETS_DIR) + "/Json/Shooter/NextValues.json");
    std::string error;
    const auto packaged = core::ReadWeights(nlohmann::json::parse(file), error);
    ASSERT_TRUE(packaged) << error;
    EXPECT_EQ(*packaged, core::BuiltInWeights());
}

// The progress store of a game whose packaged weights are all 0 draws from the built-in ones.
class RefusedPackagedWeights : public support::EngineFixture {
protected:
    // Assets() runs while the base class's arguments are being built, so it must be static and the
    // file must exist by the time it returns.
    RefusedPackagedWeights()
        : EngineFixture({.assetsDir = Assets(), .makeServices = foundation::MakeServices}) {}

    static std::filesystem::path Assets() {
        // Being a static local, the directory is created once and outlives the fixtures that use
        // it, while the file is written again on every call.
        static const support::TempDir assets("weights");
        std::filesystem::create_directories(assets / "Json/Shooter");
        // The temporary stream closes at the end of this statement, so the table is complete on
        // disk before the path is handed out.
        std::ofstream(assets / "Json/Shooter/NextValues.json")
            << R"({"m_ValueList": [{"Value": 2, "Per": 0}]})";
        return assets.path();
    }
};

TEST_F(RefusedPackagedWeights, TheBuiltInOnesAreUsedAndTheReasonLogged) {
    OpenEmptyScene("main");
    auto& store = engine().CreateObject("GameManager").AddComponent<core::GameDataManager>();
    EXPECT_EQ(store.ValueList(), core::BuiltInWeights());
    // Exactly one entry: the refusal must be reported, but not repeated.
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "the weights add up to 0"), 1);
}
