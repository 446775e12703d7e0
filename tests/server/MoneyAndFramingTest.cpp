// Amounts in fen and the frames the game posts: exact arithmetic and strict decoding.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServerFixture.h"
#include "server/cash/Money.h"
#include "server/reports/Framing.h"

namespace server {
namespace {

// Checks that amounts become whole fen and are written back without drift, and that posted bodies
// either decode to the exact payload or yield nullopt. ParseYuanText reads settings text,
// FenFromYuan takes doubles, and FormatYuan and ShortYuan turn fen into text. The framing tests
// build bodies with harness::FrameReport and read them with DecodeReportFrame, so the two must
// agree on the layout. Strings with embedded zero bytes are built with an explicit length, because
// a plain literal would end at its first zero.
TEST(MoneyTest, YuanSettingsAreReadExactly) {
    const struct {
        const char* text;
        std::optional<Fen> fen;
    } cases[] = {
        {"100", 10000},
        {"0.3", 30},
        {"2.50", 250},
        {"0.01", 1},
        {"0", 0},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"0.001", std::nullopt},
        {"1e3", std::nullopt},
        {"12345678901", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseYuanText(c.text), c.fen) << c.text;
    }
}

TEST(MoneyTest, WireAmountsBecomeWholeFen) {
    EXPECT_EQ(FenFromYuan(100.0), 10000);
    // Widened, 12.3f is about 12.3000002, or 1230.00002 fen, and still has to count as 1230. The
    // 0.001 below is a tenth of a fen and is refused, so the tolerance lies between the two.
    EXPECT_EQ(FenFromYuan(static_cast<double>(12.3f)), 1230);  // a single-precision float, widened
    EXPECT_EQ(FenFromYuan(0.1 + 0.2), 30);
    EXPECT_EQ(FenFromYuan(0.001), std::nullopt);
    EXPECT_EQ(FenFromYuan(-1), std::nullopt);
    // Not-a-number, infinity and 1e300 have to be caught before the conversion to an integer,
    // which C++ leaves undefined for values out of range.
    EXPECT_EQ(FenFromYuan(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(FenFromYuan(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(FenFromYuan(1e300), std::nullopt);
}

TEST(MoneyTest, AmountsAreWrittenAsTheGameWritesThem) {
    EXPECT_EQ(FormatYuan(1230), "12.30");
    EXPECT_EQ(FormatYuan(5), "0.05");
    // The short form drops trailing zeros and a bare decimal point, while FormatYuan keeps two
    // decimals.
    EXPECT_EQ(ShortYuan(10000), "100");
    EXPECT_EQ(ShortYuan(1250), "12.5");
    EXPECT_EQ(ShortYuan(30), "0.3");
    EXPECT_DOUBLE_EQ(YuanFromFen(30), 0.3);
}

TEST(FramingTest, BothReportFormsDecode) {
    const std::string small(100, 'a');
    const std::string framedSmall = harness::FrameReport(small);
    ASSERT_EQ(framedSmall.size(), 104u);
    EXPECT_EQ(DecodeReportFrame(framedSmall), small);

    const std::string large(40000, 'b');
    const std::string framedLarge = harness::FrameReport(large);
    // Eight bytes surround the payload: two zeros, four of length and two closing zeros.
    ASSERT_EQ(framedLarge.size(), 40008u);
    // The length is big-endian and counts the whole frame: 0x9C48 is 40008.
    EXPECT_EQ(framedLarge.substr(0, 6), std::string("\0\0\0\0\x9C\x48", 6));
    EXPECT_EQ(DecodeReportFrame(framedLarge), large);

    // The boundary: 32763 bytes still take the short form, 32764 the long one.
    for (const std::size_t n : {32763u, 32764u}) {
        const std::string payload(n, 'c');
        EXPECT_EQ(DecodeReportFrame(harness::FrameReport(payload)), payload) << n;
    }
}

TEST(FramingTest, MalformedFramesAreRefused) {
    const std::string large(40000, 'b');
    std::string wrongLength = harness::FrameReport(large);
    // This turns the stated length into 0x9C47, or 40007, one less than the real size.
    wrongLength[5] = '\x47';
    std::string noLongTrailer = harness::FrameReport(large);
    noLongTrailer.back() = 'x';
    // The stated length is right, 6 + 5 + 2 = 13, so the frame is refused solely because so small
    // a text belongs in the short form.
    const std::string longFormForSmall = std::string("\0\0\0\0\0\x0d", 6) + "hello" + std::string(2, '\0');
    const std::string shortFormForLarge = large + std::string(4, '\0');
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"empty body", ""},
        {"no trailer", "{\"eventName\":\"a\"}"},
        {"three zero bytes", std::string("abc\0\0\0", 6)},
        {"only the trailer", std::string(4, '\0')},
        {"long form, wrong length", wrongLength},
        {"long form, no trailer", noLongTrailer},
        {"long form for a small text", longFormForSmall},
        {"short form for a large text", shortFormForLarge},
        {"truncated long header", std::string("\0\0\0", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeReportFrame(c.body), std::nullopt) << c.what;
    }
}

TEST(FramingTest, CashBodiesNeedTheirFourZeroBytes) {
    EXPECT_EQ(StripZeroTrailer(std::string("{}\0\0\0\0", 6)), "{}");
    // A body without the full trailer is refused, not passed on as if it were complete.
    EXPECT_EQ(StripZeroTrailer("{}"), std::nullopt);
    EXPECT_EQ(StripZeroTrailer(std::string("{}\0\0\0", 5)), std::nullopt);
}

}  // namespace
}  // namespace server
