// The expression language on its own: binding order, types, and every kind of failure.
#include "config/Expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "support/CaseName.h"

namespace config {
namespace {

// The width of each integer matters as much as its value: maxInt, minInt and minLong sit on the
// limits where one more step overflows, and big does not fit in 32 bits. minInt is written as a
// subtraction because C++ reads the literal 2147483648 before applying a minus, and that number
// does not fit a 32-bit int.
const ExprVariables kVariables = {
    {"level", std::int32_t{5}},
    {"big", std::int64_t{5'000'000'000}},
    {"shown", false},
    {"on", true},
    {"maxInt", std::int32_t{2147483647}},
    {"minInt", std::int32_t{-2147483647 - 1}},
    {"minLong", std::int64_t{INT64_MIN}},
};

// The expected value is given with its type, so a row also states what kind of result it wants: 7
// / 2 is listed as the double 3.5, big + 1 as an int64_t.
struct ValueCase {
    const char* text;
    ExprValue expected;
};

class ExpressionValues : public ::testing::TestWithParam<ValueCase> {};

// Nothing here catches an ExpressionError, so a row that raises one fails through GoogleTest's own
// exception handling.
TEST_P(ExpressionValues, EvaluatesTo) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.text, kVariables), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionValues,
    ::testing::Values(
        // Binding order, loosest first: Or, And, Not, Is, In/Like/Between, comparisons, + -, %, \, * /, sign.
        ValueCase{"True Or False And False", true}, ValueCase{"Not shown And on", true},
        ValueCase{"Not level = 5", false},  // Not (level = 5)
        ValueCase{"Not level = 4 Or False", true}, ValueCase{"level = 5 Is True", true},
        ValueCase{"1 + 2 * 3", std::int32_t{7}}, ValueCase{"10 - 4 - 3", std::int32_t{3}},
        ValueCase{"7 + 5 % 3", std::int32_t{9}},    // % binds tighter than +
        ValueCase{"17 % 7 \\ 2", std::int32_t{2}},  // 17 % (7 \ 2)
        ValueCase{"7 \\ 2 * 2", std::int32_t{1}},   // 7 \ (2 * 2)
        ValueCase{"2 * 3 % 4", std::int32_t{2}},    // (2 * 3) % 4
        ValueCase{"-2 * -3", std::int32_t{6}}, ValueCase{"- -level", std::int32_t{5}},
        ValueCase{"+level", std::int32_t{5}}, ValueCase{"(1 + 2) * 3", std::int32_t{9}},
        ValueCase{"7 / 2", 3.5}, ValueCase{"-7 \\ 2", std::int32_t{-3}},
        ValueCase{"-7 % 3", std::int32_t{-1}}, ValueCase{"minInt % -1", std::int32_t{0}},
        ValueCase{"7.5 % 2", 1.5},
        // Types: integers of both widths compare and add; a decimal makes a decimal.
        ValueCase{"big > level", true}, ValueCase{"big + 1", std::int64_t{5'000'000'001}},
        ValueCase{"level + 0.5", 5.5}, ValueCase{"level = 5.0", true},
        ValueCase{"3000000000", std::int64_t{3'000'000'000}}, ValueCase{"level <> 3", true},
        ValueCase{"level <= 5 And level >= 5", true}, ValueCase{"shown = False", true},
        ValueCase{"'abc' < 'abd'", true}, ValueCase{"'it''s' = 'it''s'", true},
        // Keywords ignore case; Is, In, Like, Between.
        ValueCase{"TRUE and not FALSE", true}, ValueCase{"level Is 5", true},
        ValueCase{"level Is 5.0", false}, ValueCase{"level Is True", false},
        ValueCase{"level In (1, 5, 9)", true}, ValueCase{"level In (1, 2)", false},
        ValueCase{"'merge' Like 'me%e'", true}, ValueCase{"'merge' Like 'm_rge'", true},
        ValueCase{"'merge' Like 'm_ge'", false}, ValueCase{"'abc' Like '%%c%'", true},
        ValueCase{"level Between 1 And 5", true}, ValueCase{"level Between 6 And 9 Or on", true},
        ValueCase{"level Between 1 And 4", false}),
    support::NumberedCaseText{});

// The text is an owned std::string, unlike in ValueCase, because some rows are put together at run
// time and a plain pointer into such a temporary would dangle.
struct ErrorCase {
    std::string text;
    ExprErrorKind kind;
};

class ExpressionErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionErrors, RaisesItsKind) {
    const ErrorCase& c = GetParam();
    try {
        (void)Evaluate(c.text, kVariables);
        // FAIL records the failure and returns, so an expression that wrongly yields a value never
        // reaches the checks in the handler.
        FAIL() << "no error for: " << c.text;
    } catch (const ExpressionError& e) {
        EXPECT_EQ(e.kind(), c.kind) << c.text << " -> " << e.what();
        EXPECT_NE(std::string(e.what()), "") << c.text;
    }
}

// Names are case-sensitive although keywords are not, hence Level is unknown; levelAndon reads as
// one name. 32-bit results are not widened: maxInt + 1 is an error, while big + 1 is fine. big *
// big would be 2.5e19, above the int64_t limit of about 9.2e18, and 400 nines exceed the range of
// a double. The TooComplex rows cover nesting by brackets, nesting by signs, and sheer length:
// "on" with 5000 spaces is a valid expression otherwise.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionErrors,
    ::testing::Values(
        ErrorCase{"", ExprErrorKind::Syntax}, ErrorCase{"level Not = 3", ExprErrorKind::Syntax},
        ErrorCase{"level = = 3", ExprErrorKind::Syntax}, ErrorCase{"(level = 3", ExprErrorKind::Syntax},
        ErrorCase{"level = 3)", ExprErrorKind::Syntax}, ErrorCase{"level & 3", ExprErrorKind::Syntax},
        ErrorCase{"'open", ExprErrorKind::Syntax}, ErrorCase{"level In 1, 2", ExprErrorKind::Syntax},
        ErrorCase{"level Between 1 Or 2", ExprErrorKind::Syntax}, ErrorCase{"1.", ExprErrorKind::Syntax},
        ErrorCase{"\xE4\xBD\xA0 = 1", ExprErrorKind::Syntax}, ErrorCase{"3 level", ExprErrorKind::Syntax},
        ErrorCase{"levelAndon", ExprErrorKind::UnknownName},
        ErrorCase{"Level = 5", ExprErrorKind::UnknownName},
        ErrorCase{"on And 1", ExprErrorKind::TypeMismatch},
        ErrorCase{"Not level", ExprErrorKind::TypeMismatch},
        ErrorCase{"on < shown", ExprErrorKind::TypeMismatch},
        ErrorCase{"level = 'five'", ExprErrorKind::TypeMismatch},
        ErrorCase{"-on", ExprErrorKind::TypeMismatch}, ErrorCase{"'a' + 'b'", ExprErrorKind::TypeMismatch},
        ErrorCase{"7.5 \\ 2", ExprErrorKind::TypeMismatch},
        ErrorCase{"level Like 'x'", ExprErrorKind::TypeMismatch},
        ErrorCase{"False And 1 = on", ExprErrorKind::TypeMismatch},  // no short cut hides the mismatch
        ErrorCase{"level / 0", ExprErrorKind::Arithmetic}, ErrorCase{"level \\ 0", ExprErrorKind::Arithmetic},
        ErrorCase{"level % 0", ExprErrorKind::Arithmetic}, ErrorCase{"1.5 / 0", ExprErrorKind::Arithmetic},
        ErrorCase{"maxInt + 1", ExprErrorKind::Arithmetic},
        ErrorCase{"minInt - 1", ExprErrorKind::Arithmetic}, ErrorCase{"-minInt", ExprErrorKind::Arithmetic},
        ErrorCase{"minInt \\ -1", ExprErrorKind::Arithmetic},
        ErrorCase{"-minLong", ExprErrorKind::Arithmetic}, ErrorCase{"big * big", ExprErrorKind::Arithmetic},
        ErrorCase{"99999999999999999999", ExprErrorKind::Arithmetic},
        ErrorCase{std::string(400, '9') + ".5", ExprErrorKind::Arithmetic},
        ErrorCase{std::string(100, '(') + "1" + std::string(100, ')'), ExprErrorKind::TooComplex},
        ErrorCase{std::string(100, '-') + "1", ExprErrorKind::TooComplex},
        ErrorCase{"on" + std::string(5000, ' '), ExprErrorKind::TooComplex}),
    support::NumberedCaseText{});

// Guards the complexity limit from the other side: 100 nested brackets are refused, but 500
// additions in a row must not count as nesting. The text is 5 + 500 * 4 = 2005 characters long and
// the sum is 5 + 500 = 505.
TEST(Expression, LongFlatChainsAreFine) {
    std::string text = "level";
    for (int i = 0; i < 500; ++i) {
        text += " + 1";
    }
    EXPECT_EQ(Evaluate(text, kVariables), ExprValue(std::int32_t{505}));
}

// Columns count from 1: "level " fills the first six, so Not starts at column 7.
TEST(Expression, ErrorMessageNamesTheSpot) {
    try {
        (void)Evaluate("level Not = 3", kVariables);
        FAIL();
    } catch (const ExpressionError& e) {
        EXPECT_EQ(std::string(e.what()), "unexpected 'Not' at column 7 of \"level Not = 3\"");
    }
}

// Any text gives a value or an ExpressionError: token soups and raw bytes, seeded.
TEST(Expression, NeverFailsOtherwiseOnArbitraryText) {
    // The lone quote opens strings that may never close, and minInt and 2147483647 next to the
    // operators invite overflow.
    const char* pieces[] = {"level", "big",        "on",     "(",  ")",  ",",    "'",       "'x'",  "=",
                            "<>",    "<",          ">=",     "+",  "-",  "*",    "/",       "\\",   "%",
                            "Not",   "And",        "Or",     "Is", "In", "Like", "Between", "True", "0",
                            "1.5",   "2147483647", "minInt", "&",  "!",  " ",    "\t",      "\xFF"};
    // The fixed seed repeats the same texts on every run. Taking remainders instead of using a
    // standard distribution keeps them equal across standard libraries too, since only the
    // generator's output is laid down.
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            // Every third round is raw bytes, zero bytes included; the other 2000 rounds are token
            // soups.
            if (round % 3 == 0) {
                text += static_cast<char>(random() % 256);
            } else {
                // The space keeps neighbouring pieces apart; without it level and And would fuse
                // into one unknown name.
                text += pieces[random() % std::size(pieces)];
                text += ' ';
            }
        }
        // Either outcome passes, so nothing is asserted: the test fails only if another exception
        // escapes or the process dies.
        try {
            (void)Evaluate(text, kVariables);
        } catch (const ExpressionError&) {
        }
    }
}

// The opposite of a std::map built from such a list, which would keep the first entry.
TEST(Expression, LaterDefinitionOfANameWins) {
    const ExprVariables variables = {{"a", std::int32_t{1}}, {"a", std::int32_t{2}}};
    EXPECT_EQ(Evaluate("a", variables), ExprValue(std::int32_t{2}));
}

}  // namespace
}  // namespace config
