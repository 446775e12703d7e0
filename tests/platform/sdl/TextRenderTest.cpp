// Labels drawn by the renderer: Chinese glyphs, line breaks, wrapping, alignment, rich text.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace {

using engine::Color;

/// Ink (pixels much brighter than the dark background) of one region.
struct Ink {
    // Tests that use the box check that there is ink through this count or through a minimum size.
    // A region without ink keeps the starting box below, whose width works out as -1 - 1048576 + 1
    // = -1048576.
    int count = 0;
    // The smallest edges start beyond any pixel and the largest at -1, so the first inked pixel
    // sets all four. The bottom is the smaller y: heights are counted upwards here, like the
    // engine's offsets.
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    // One entry per pixel, row by row from the lowest y, so masks of two regions of equal size can
    // be compared index by index.
    std::vector<bool> mask;
    // Both edges are inked pixels themselves, hence the + 1: ink from row 10 to row 12 is 3 high.
    [[nodiscard]] int height() const { return top - bottom + 1; }
    [[nodiscard]] int width() const { return right - left + 1; }
};

// Scans a half-open region: x0 and y0 belong to it, x1 and y1 do not.
Ink InkOf(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Only the red channel is looked at, so white text counts as ink and pure green text
            // does not; the rich text test relies on that to measure its white run alone.
            const bool on = RenderTest::Pixel(s, x, y).r > 128;
            ink.mask.push_back(on);
            if (on) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
        }
    }
    return ink;
}

/// Rows of the region that carry ink, grouped into bands (text lines).
int InkBands(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int bands = 0;
    bool inBand = false;
    // Goes from the highest row down. A band starts at an inked row that follows a blank one, so
    // rows of ink, ink, blank, ink give 2. Empty text lines add nothing, and a text line counts
    // once only while no blank row runs through all its glyphs.
    for (int y = y1 - 1; y >= y0; --y) {
        bool any = false;
        for (int x = x0; x < x1 && !any; ++x) {
            any = RenderTest::Pixel(s, x, y).r > 128;
        }
        bands += any && !inBand ? 1 : 0;
        inBand = any;
    }
    return bands;
}

class TextRenderTest : public RenderTest {};

TEST_F(TextRenderTest, TheFontLibraryFindsAChineseFace) {
    const auto face = platform_sdl::FindChineseFont();
    // An ASSERT, because the lines after it dereference the optional.
    ASSERT_TRUE(face.has_value()) << "install fonts-wqy-microhei";
    EXPECT_TRUE(std::filesystem::exists(face->file));
    EXPECT_GE(face->index, 0);
}

// The child process exits with 0 only when Open returns null, and the death test also matches the
// package name against what the child wrote to stderr. Both must hold.
TEST(FontLibraryTest, WithoutASuitableFontTheErrorSaysWhatToInstall) {
    // A fresh process whose fontconfig knows no fonts at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const support::TempDir dir("no-fonts");
    const auto conf = dir / "fonts.conf";
    {
        // The inner block closes the stream, so the file is complete on disk before Open has
        // fontconfig read it.
        std::ofstream out(conf);
        out << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    }
    // The environment variable is set inside the child, so the other tests in this process keep
    // their fonts.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            engine::Log log;
            std::exit(platform_sdl::FontLibrary::Open(log) == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "fonts-wqy-microhei");
}

TEST_F(TextRenderTest, ChineseCharactersRenderAsDistinctGlyphs) {
    const char* chars[] = {"一", "国", "金", "币"};
    for (int i = 0; i < 4; ++i) {
        AddText(chars[i], 80, {-180.0f + 120.0f * static_cast<float>(i), 0}, {110, 110});
    }
    SDL_Surface* s = Frame();
    std::vector<Ink> inks;
    for (int i = 0; i < 4; ++i) {
        // The frame's centre is (270, 480), so the glyph centres fall at x = 90, 210, 330 and 450.
        // Regions 110 wide on a step of 120 leave 10 pixels between neighbours, and no glyph's ink
        // is counted for another.
        const int cx = 270 - 180 + 120 * i;
        inks.push_back(InkOf(s, cx - 55, 480 - 55, cx + 55, 480 + 55));
        EXPECT_GT(inks.back().count, 40) << chars[i] << " has ink";
    }
    // A missing glyph would be the same box for every character.
    EXPECT_LT(inks[0].height() * 3, inks[1].height()) << "一 is a flat stroke, 国 a full square";
    // Compares the six pairs pixel by pixel. Each mask covers 110 by 110 pixels, 12100 entries, so
    // one index fits both.
    for (size_t a = 0; a < inks.size(); ++a) {
        for (size_t b = a + 1; b < inks.size(); ++b) {
            int differing = 0;
            for (size_t k = 0; k < inks[a].mask.size(); ++k) {
                differing += inks[a].mask[k] != inks[b].mask[k] ? 1 : 0;
            }
            EXPECT_GT(differing, 150) << chars[a] << " vs " << chars[b];
        }
    }
}

TEST_F(TextRenderTest, LineBreaksAndWrappingMakeLines) {
    struct Case {
        const char* text;
        bool wrap;
        int lines;
    };
    // The expected number is of bands with ink, not of line breaks: "Coins\n\nStore\n" gives 2,
    // since neither the empty line nor the one after the last break draws anything. The same long
    // sentence makes three lines in a 300-wide box and one with wrapping off.
    const Case cases[] = {
        {"Coins", true, 1},
        {"Coins\nStore", true, 2},
        {"Coins\n\nStore\n", true, 2},
        {"Watch a video to continue the game", true, 3},
        {"Watch a video to continue the game", false, 1},
        {"看视频继续游戏看视频继续游戏", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Text& text = AddText(c.text, 40, {0, 0}, {300, 400});
        text.wrap = c.wrap;
        SDL_Surface* s = Frame();
        EXPECT_EQ(InkBands(s, 0, 480 - 200, 540, 480 + 200), c.lines);
        // Removes the label, as the next one stands at the same place and their bands would run
        // together.
        engine().Destroy(&text.gameObject());
    }
}

TEST_F(TextRenderTest, AnEmptyLineKeepsItsHeight) {
    engine::Text& text = AddText("Coins\nStore", 40, {0, 0}, {300, 400});
    // Both texts start with the same top line and end with the same bottom line, so subtracting
    // their ink heights cancels the glyphs and leaves the advance of one line.
    const int twoLines = InkOf(Frame(), 0, 280, 540, 680).height();
    text.text = "Coins\n\nStore";
    const int withGap = InkOf(Frame(), 0, 280, 540, 680).height();
    EXPECT_GT(withGap - twoLines, 35) << "one more line of a 40-unit font";
    EXPECT_LT(withGap - twoLines, 70);
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextInsideItsRectangle) {
    struct Case {
        engine::TextAnchor anchor;
        int left, right, bottom, top;  // bounds the ink must keep to, in offsets from the centre
    };
    // The rectangle reaches 150 to each side of the centre. The inner bounds tell the anchors
    // apart: upper left must end by x = -40 and stay above y = 60, which centred text could not
    // do.
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, -150, -40, 60, 150},
        {engine::TextAnchor::MiddleCenter, -60, 60, -40, 40},
        {engine::TextAnchor::LowerRight, 40, 150, -150, -60},
    };
    for (const Case& c : cases) {
        engine::Text& text = AddText("ABC", 40, {0, 0}, {300, 300});
        text.alignment = c.anchor;
        const Ink ink = InkOf(Frame(), 270 - 150, 480 - 150, 270 + 150, 480 + 150);
        EXPECT_GE(ink.left - 270, c.left);
        EXPECT_LE(ink.right - 270, c.right);
        EXPECT_GE(ink.bottom - 480, c.bottom);
        EXPECT_LE(ink.top - 480, c.top);
        engine().Destroy(&text.gameObject());
    }
}

TEST_F(TextRenderTest, BestFitShrinksAWordThatOverflowsItsBoxAndLeavesAFittingOneAlone) {
    engine::Text& word = AddText("English", 40, {0, 0}, {100, 60});
    // Measured over the whole frame width, not just the 100-wide box, so that ink outside the box
    // is seen.
    const Ink overflowing = InkOf(Frame(), 0, 380, 540, 580);
    EXPECT_GT(overflowing.width(), 110) << "without best fit the word runs out of its box";
    word.bestFit = true;
    const Ink fitted = InkOf(Frame(), 0, 380, 540, 580);
    EXPECT_LE(fitted.width(), 101);
    EXPECT_GE(fitted.left, 270 - 50);
    EXPECT_GT(fitted.width(), 60) << "shrunk only as far as needed";

    word.text = "Go";
    // Taken with best fit still on; the next frame draws the same word with it off. Equal widths
    // show that best fit does not enlarge a text that already fits.
    const Ink small = InkOf(Frame(), 0, 380, 540, 580);
    word.bestFit = false;
    EXPECT_EQ(InkOf(Frame(), 0, 380, 540, 580).width(), small.width()) << "a fitting text keeps its size";
}

// A text field's line longer than its box: only the part around the caret is drawn, inside the box.
TEST_F(TextRenderTest, ALineKeptInViewIsCutToItsBoxAroundThatPlace) {
    engine::Text& line = AddText(std::string(60, 'W') + "|", 40, {0, 0}, {300, 60});
    line.alignment = engine::TextAnchor::MiddleLeft;
    line.wrap = false;
    line.richText = false;
    // The box spans x = 120 to 420. Drawn from its left edge, the line can show at most the 420
    // columns from 120 to 539, so a width over 400 means that it runs on to the frame's edge.
    const Ink whole = InkOf(Frame(), 0, 420, 540, 540);
    EXPECT_GT(whole.width(), 400) << "drawn whole, it runs past its box";
    // An index into the text's bytes that may equal its size: here 61, just after the last
    // character.
    line.keepInView = static_cast<int>(line.text.size());  // the caret at the end
    const Ink kept = InkOf(Frame(), 0, 420, 540, 540);
    EXPECT_GE(kept.left, 270 - 150);
    EXPECT_LE(kept.right, 270 + 150);
    EXPECT_GT(kept.width(), 240) << "as much as fits";
    line.text = "|" + std::string(60, 'W');
    line.keepInView = 0;  // the caret at the start: the start shows
    const Ink start = InkOf(Frame(), 0, 420, 540, 540);
    EXPECT_LE(start.right, 270 + 150);
    // The ink must begin within 10 pixels of the box's left edge at 120, so the start of the line
    // is not scrolled away.
    EXPECT_LE(start.left, 270 - 140);
}

TEST_F(TextRenderTest, RichTextRunsKeepTheirSizeAndColour) {
    AddText("<size=90>8</size><color=#00ff00>8</color>", 30, {0, 0}, {400, 200});
    SDL_Surface* s = Frame();
    // The green run has no red, so this height is that of the 90-unit digit alone.
    const Ink big = InkOf(s, 0, 380, 270, 580);
    EXPECT_GT(big.height(), 50);
    int green = 0;
    int greenTop = -1;
    int greenBottom = 1 << 20;
    for (int y = 380; y < 580; ++y) {
        for (int x = 150; x < 400; ++x) {
            const Rgba p = Pixel(s, x, y);
            // Takes nearly pure green only, which leaves out the white digit and pixels blended
            // with the background.
            if (p.g > 200 && p.r < 60 && p.b < 60) {
                ++green;
                greenTop = std::max(greenTop, y);
                greenBottom = std::min(greenBottom, y);
            }
        }
    }
    EXPECT_GT(green, 20) << "the coloured run";
    // A 30-unit digit is about a third as high as a 90-unit one; half is the limit that a run
    // still enlarged by the first tag would break.
    EXPECT_LT(greenTop - greenBottom + 1, big.height() / 2) << "the second run keeps the label's size";
}

TEST_F(TextRenderTest, TextTexturesNotDrawnLatelyAreFreed) {
    engine::Text& counter = AddText("", 40, {0, 0}, {300, 100});
    // Every frame shows a different number, so each text is drawn once and then goes unused.
    for (int i = 0; i < 300; ++i) {
        counter.text = std::to_string(i);
        Frame();
    }
    const size_t kept = capture_->renderer()->textures().textCount();
    EXPECT_LE(kept, static_cast<size_t>(platform_sdl::TextureCache::kTextFramesKept) + 2);
    // The number drawn last must still be held.
    EXPECT_GE(kept, 1u);
}

TEST_F(TextRenderTest, FontSizesAndScaledPicturesNotDrawnLatelyAreLetGo) {
    // A window that changes its shape asks its renderer for other font sizes and other sizes of
    // its pictures; those of the old shapes go once they have not been drawn for a while.
    AddImage("UI/DAY/background", Color::White(), {0, 0}, {540, 960});  // opaque, drawn scaled
    // Another opaque picture, on screen in the other shapes only.
    engine::Image& other = AddImage("UI/NIGHT/background", Color::White(), {0, 0}, {300, 400});
    AddText("游戏结束 Game over", 40, {0, 200}, {500, 100});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 1000, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    std::shared_ptr<platform_sdl::FontLibrary> fonts = platform_sdl::FontLibrary::Open(engine().log());
    ASSERT_NE(fonts, nullptr);
    {
        // Lives in an inner block so that it is gone before the SDL renderer it draws with is
        // destroyed below. The fonts are shared with the test, which asks them for a size
        // afterwards.
        platform_sdl::Renderer window(sdl, engine(), fonts);  // one renderer through every shape
        // The size goes to the input before the frame runs, so the scene is laid out for the same
        // shape that is then drawn.
        const auto draw = [&](int width, int height) {
            engine().input().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
            engine().RunFrame();
            window.Draw(width, height);
        };
        // Hidden while the steady counts are taken, so they hold only what the last loop will draw
        // again.
        other.gameObject().SetActive(false);
        draw(540, 960);
        const std::size_t steady = window.textures().scaledCount();
        const std::size_t steadyFonts = fonts->openCount();
        other.gameObject().SetActive(true);
        // The shapes run from 540 by 960 down to 260 by 610.
        for (int shape = 0; shape < 8; ++shape) {  // eight sizes, a frame each
            draw(540 - 40 * shape, 960 - 50 * shape);
        }
        // Just one more than before, for the second picture: eight sizes do not leave eight copies
        // of each. Font sizes do pile up until their frames have passed.
        EXPECT_EQ(window.textures().scaledCount(), steady + 1);
        EXPECT_GT(fonts->openCount(), steadyFonts);
        other.gameObject().SetActive(false);
        // Runs kFramesKept + 2 frames, enough for the sizes of the last odd shape to expire.
        for (int frame = 0; frame <= platform_sdl::FontLibrary::kFramesKept + 1; ++frame) {
            draw(540, 960);
        }
        EXPECT_EQ(window.textures().scaledCount(), steady) << "only the copies of the size drawn now";
        EXPECT_LE(fonts->openCount(), steadyFonts) << "only the font sizes drawn now";
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    // A size let go opens again when asked.
    EXPECT_NE(fonts->Get(21, false), nullptr);
}

}  // namespace
