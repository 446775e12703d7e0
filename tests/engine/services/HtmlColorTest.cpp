/*
 * Checks the parsing of hexadecimal colour texts into a Color: six digits for red, green and blue
 * or eight with alpha last, in either letter case and with an optional leading #. ParseHtmlColor
 * reports success and writes its output only then, so a caller can preset a default.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(HtmlColorTest, ReadsSixAndEightDigitColours) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", Color::Rgb255(255, 0, 0)},
        {"00ff00", Color::Rgb255(0, 255, 0)},
        {"#0000FF80", Color::Rgb255(0, 0, 255, 128)},
        {"1a2B3c", Color::Rgb255(0x1a, 0x2b, 0x3c)},
    };
    for (const Case& c : cases) {
        Color out = Color::Clear();
        EXPECT_TRUE(ParseHtmlColor(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(HtmlColorTest, RejectsOtherTextsAndLeavesTheColourAlone) {
    // Covers wrong lengths, the three-digit short form, a doubled # and characters that are not
    // hex digits. "#FF 000" has the right length and a valid first pair, so a parser that stored
    // red before reaching the space would change the black.
    for (const char* text : {"", "#", "#FFF", "#FF00001", "#GG0000", "#FF 000", "##FF0000", "#FF0000FF00"}) {
        Color out = Color::Black();
        EXPECT_FALSE(ParseHtmlColor(text, out)) << text;
        EXPECT_EQ(out, Color::Black()) << text;
    }
    Color out;
    EXPECT_FALSE(ParseHtmlColor(nullptr, out));
}

}  // namespace
}  // namespace engine
