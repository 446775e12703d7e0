// Reading the error report text the game posts, and the text checks before it is stored.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "server/reports/ReportService.h"

namespace server {
namespace {

// Passes complete report texts to ParseErrorReport and byte strings to IsUtf8, with no server or
// database involved. The reports that should parse come from harness::ErrorReportText, and they
// must give back condition and trace exactly, inner line breaks included. The broken ones are
// written out by hand.
TEST(ReportTextTest, ErrorReportPartsAreRead) {
    const std::optional<ErrorReportText> report = ParseErrorReport(harness::ErrorReportText(
        "NullReferenceException: board\nsecond line", "at Board.Drop()\nat Loop.Step()", "1.2.0"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->appIdentifier, "com.twofold.game");
    EXPECT_EQ(report->appVersion, "1.2.0");
    EXPECT_EQ(report->condition, "NullReferenceException: board\nsecond line");
    EXPECT_EQ(report->stackTrace, "at Board.Drop()\nat Loop.Step()");
}

TEST(ReportTextTest, EmptyConditionAndTraceAreKept) {
    const std::optional<ErrorReportText> report = ParseErrorReport(harness::ErrorReportText("", ""));
    // Empty parts still make a report, because the markers are what counts and not the text after
    // them.
    ASSERT_TRUE(report);
    EXPECT_EQ(report->condition, "");
    EXPECT_EQ(report->stackTrace, "");
}

TEST(ReportTextTest, TextsWithoutTheMarkersAreNotReports) {
    for (const char* text :
         {"", "hello", "APPIdentifier:x\nErrorStackTrace\n", "APPIdentifier:x\nErrorCondition:y",
          "AppVersion:1\nErrorCondition:y\nErrorStackTrace\n",
          "APPIdentifier:x\nErrorStackTrace z\nErrorCondition:y"}) {
        EXPECT_FALSE(ParseErrorReport(text)) << text;
    }
}

TEST(ReportTextTest, Utf8IsChecked) {
    EXPECT_TRUE(IsUtf8("plain"));
    EXPECT_TRUE(IsUtf8("网络连接失败! 😀"));
    // In order: a byte that never occurs in UTF-8, two sequences cut short, an overlong encoding,
    // a surrogate, a code point above U+10FFFF, and a continuation byte without a lead byte.
    for (const char* bad :
         {"\xff", "\xc3", "\xe7\xbd", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"}) {
        EXPECT_FALSE(IsUtf8(bad)) << ::testing::PrintToString(bad);
    }
}

}  // namespace
}  // namespace server
