/*
 * Checks text formatting with numbered placeholders such as {0}, and {0:N0} for grouped whole
 * numbers. Format takes the arguments directly, and FormatList takes them as an array of
 * FormatArg, which wraps values of different types. The pattern is read once from left to right,
 * and anything that is not a valid placeholder comes out as it was written instead of raising an
 * error.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

TEST(FormatTest, PlaceholdersTakeTheArgumentsInOrder) {
    EXPECT_EQ(Format("{1} before {0}, {0} again", "a", 2), "2 before a, a again");
    EXPECT_EQ(Format("{0}{1}{2}", 'x', true, std::string("y")), "xTruey");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(FormatTest, NumbersAreWrittenInTheirShortestForm) {
    // 0.1f must be shortened as a float: widened to double first, it would print as
    // 0.10000000149011612. The last number is the largest unsigned 64-bit value, which a signed
    // conversion would turn into -1.
    EXPECT_EQ(Format("{0} {1} {2} {3}", 0.1f, 2.0, -7, 18446744073709551615ull),
              "0.1 2 -7 18446744073709551615");
}

TEST(FormatTest, GroupedThousands) {
    // Holds one value of any supported type, so integers, doubles and a text can share a table.
    struct Case {
        FormatArg value;
        const char* expected;
    };
    // LLONG_MIN has no positive counterpart in its own type, so its digits cannot come from a
    // plain negation. 1e20 lies beyond the unsigned 64-bit range, so it cannot pass through an
    // integer.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {-999, "-999"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
        {ULLONG_MAX, "18,446,744,073,709,551,615"},
        {1234.5, "1,235"},  // halves round away from zero
        {-1234.5, "-1,235"},
        {-0.4, "0"},  // no "-0"
        {1e20, "100,000,000,000,000,000,000"},
        {"text", "text"},  // a text is written as it is
    };
    for (const Case& c : cases) {
        const FormatArg args[] = {c.value};
        EXPECT_EQ(FormatList("{0:N0}", args), c.expected);
    }
}

TEST(FormatTest, EverythingButPlaceholdersStaysAsWritten) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"{{0}}", "{0}"},    // escaped braces
        {"{{{0}}}", "{7}"},  // an escape, then a placeholder
        {"{2}", "{2}"},      // no such argument
        {"{}", "{}"},
        {"{a}", "{a}"},
        {"{0:X}", "{0:X}"},  // a format the game does not use
        {"{0", "{0"},
        {"}", "}"},
        {"{ 0}", "{ 0}"},
        {"{99999999999999999999}", "{99999999999999999999}"},  // no overflow on long indexes
        {"{0}{1}", "7{1}"},
    };
    for (const Case& c : cases) {
        // Each pattern gets the single argument 7, so only index 0 exists. In "{{{0}}}" the first
        // two braces give "{", then {0} gives 7 and the last two give "}".
        EXPECT_EQ(Format(c.pattern, 7), c.expected) << c.pattern;
    }
}

// Inserted text is not scanned again. Otherwise the "{1}" put in for {0} would become "b", and
// "{{}}" would shrink to "{}".
TEST(FormatTest, ArgumentTextIsNeverReadAsAPattern) {
    EXPECT_EQ(Format("{0}-{1}", "{1}", "b"), "{1}-b");
    EXPECT_EQ(Format("{0}", "{{}}"), "{{}}");
}

}  // namespace
}  // namespace engine
