// Conditions as the configuration writes them: the rewrite of &&, || and !, RAND, logging.
#include "config/EvalUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "support/LogCapture.h"

namespace config {
namespace {

class EvalUtilsTest : public ::testing::Test {
protected:
    // Passes the fixture's own generator and log, so successive calls continue one seeded sequence
    // and the logged values can be read back through capture.
    bool Eval(const std::string& text, const EvalUtils::Values& values) {
        return EvalUtils::EvalExpression(text, values, log, random);
    }

    // The values the configuration manager passes, in its order.
    static EvalUtils::Values Player(int level, bool tipShowed, int rewards = 0) {
        // The order of this list is the order of the log lines checked in LogsEveryValueInOrder.
        // The explicit types matter too: the counters are 32-bit integers and tipShowed is a real
        // bool.
        return {{"currentLevel", std::int32_t{level}},
                {"tipUid", std::int32_t{0}},
                {"interstitialShowCount", std::int32_t{0}},
                {"rewardShowCount", std::int32_t{rewards}},
                {"tipShowed", tipShowed}};
    }

    engine::Log log;
    engine::Random random{7};
    support::LogCapture capture{log};
};

TEST_F(EvalUtilsTest, ConditionsOfThePlayerState) {
    struct Case {
        const char* text;
        int level;
        bool tipShowed;
        int rewards;
        bool expected;
    };
    // Equality is written = and inequality <>. The last row uses RAND >= 0, which holds for every
    // draw, so its result does not depend on the seed.
    const Case cases[] = {
        {"tipShowed", 1, false, 0, false},
        {"!tipShowed", 1, false, 0, true},
        {"!tipShowed", 1, true, 0, false},
        {"currentLevel > 1 && rewardShowCount >= 2", 1, false, 5, false},
        {"currentLevel > 1 && rewardShowCount >= 2", 2, false, 2, true},
        {"currentLevel <> 3", 4, false, 0, true},
        {"currentLevel <> 3", 3, false, 0, false},
        {"currentLevel = 1 || rewardShowCount = 9", 2, false, 9, true},
        {"!(currentLevel >= 3) || tipShowed", 5, true, 0, true},
        {"currentLevel >= 3 && RAND >= 0 && !tipShowed", 3, false, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.text, Player(c.level, c.tipShowed, c.rewards)), c.expected) << c.text;
    }
}

// No values are passed, so RAND comes from the evaluator itself. The set can hold only true and
// false; size 2 after 200 evaluations means that both occurred, which a number drawn once and
// reused could not give.
TEST_F(EvalUtilsTest, RandIsAFreshDrawFrom0To99) {
    std::set<bool> below50;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(Eval("RAND >= 0 && RAND <= 99", {}));
        below50.insert(Eval("RAND < 50", {}));
    }
    EXPECT_EQ(below50.size(), 2u) << "RAND < 50 should come out both ways";
}

// "!" becomes "Not " with a space after it, while "&&" and "||" become bare words. Without spaces
// around it "a&&b" therefore turns into the single name aAndb. In "&&&|||!!" the first two of each
// three are replaced and the third stays.
TEST_F(EvalUtilsTest, RewriteIsPlainTextSubstitution) {
    EXPECT_EQ(EvalUtils::Rewrite("a && b || !c"), "a And b Or Not c");
    EXPECT_EQ(EvalUtils::Rewrite("a != 3"), "a Not = 3");
    EXPECT_EQ(EvalUtils::Rewrite("a&&b"), "aAndb");
    EXPECT_EQ(EvalUtils::Rewrite("&&&|||!!"), "And&Or|Not Not ");  // pairs from the left
}

// The limit is on the condition as the configuration writes it, before the rewrite.
TEST_F(EvalUtilsTest, TheLengthLimitCountsTheConditionAsWritten) {
    // 1 100 characters that the rewrite makes more than 4 096: every "!" in the text becomes "Not ".
    const std::string head = "!tipShowed && 'a' <> '";
    // The 1 taken off leaves room for the closing quote. The head has 22 characters, so 1077 marks
    // are added, and at four characters each after the rewrite they alone make 4308.
    const std::string text = head + std::string(1100 - head.size() - 1, '!') + "'";
    ASSERT_EQ(text.size(), 1100u);
    ASSERT_GT(EvalUtils::Rewrite(text).size(), kMaxExpressionLength);
    // Being true shows that the long condition was really evaluated: tipShowed is false and 'a'
    // differs from the long text.
    EXPECT_TRUE(Eval(text, Player(1, false)));

    // A megabyte of "!" is refused as it stands, without being rewritten first.
    try {
        (void)Eval(std::string(1'000'000, '!'), Player(1, false));
        ADD_FAILURE() << "a megabyte condition was taken";
    } catch (const ExpressionError& e) {
        EXPECT_EQ(e.kind(), ExprErrorKind::TooComplex) << e.what();
    }
    // Five lines are the five player values of the one accepted condition.
    EXPECT_EQ(capture.Lines(engine::LogLevel::Debug).size(), 5u) << "the refused one logs no values";
}

// Errors arrive as ExpressionError and the kind tells them apart. "tipShowed&&tipShowed" is
// rewritten to one unknown name, "currentLevel + 1" evaluates to a number, and tipUid is 0, so
// dividing by it is an arithmetic error.
TEST_F(EvalUtilsTest, FailuresReachTheCaller) {
    struct Case {
        const char* text;
        ExprErrorKind kind;
    };
    const Case cases[] = {
        {"currentLevel != 3", ExprErrorKind::Syntax},  // != becomes "Not =": inequality is <>
        {"tipShowed&&tipShowed", ExprErrorKind::UnknownName},
        {"playCount > 2", ExprErrorKind::UnknownName},
        {"currentLevel && tipShowed", ExprErrorKind::TypeMismatch},
        {"currentLevel + 1", ExprErrorKind::NotBoolean},
        {"currentLevel / tipUid > 1", ExprErrorKind::Arithmetic},
    };
    for (const Case& c : cases) {
        try {
            (void)Eval(c.text, Player(3, false));
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ExpressionError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text << " -> " << e.what();
        }
    }
}

// The condition uses only tipShowed, yet all five values are logged. Booleans are printed with a
// capital letter.
TEST_F(EvalUtilsTest, LogsEveryValueInOrder) {
    (void)Eval("!tipShowed", Player(4, true));
    const std::vector<std::string> expected = {"key=currentLevel, value=4", "key=tipUid, value=0",
                                               "key=interstitialShowCount, value=0",
                                               "key=rewardShowCount, value=0", "key=tipShowed, value=True"};
    EXPECT_EQ(capture.Lines(engine::LogLevel::Debug), expected);
}

TEST_F(EvalUtilsTest, WideValuesKeepTheirType) {
    // The value needs more than 32 bits and exceeds the number in the condition by 1. As 32-bit
    // floats the two would round to the same value and the comparison would be false.
    const EvalUtils::Values values = {{"firstSeen", std::int64_t{1'767'225'600'000}}};
    EXPECT_TRUE(Eval("firstSeen > 1767225599999", values));
}

}  // namespace
}  // namespace config
