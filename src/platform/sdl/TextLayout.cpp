/*
 * Turns styled runs into positioned pieces: Tokenise cuts the runs into tokens, LayoutOnce fills
 * lines with them, measures the result and places it in the box, and LayoutText repeats that at
 * smaller scales for best fit. A one-run text with a position to keep in view is first cut by
 * WindowAround and then laid out as usual. Wrapping adds up token widths, while final positions
 * use freshly measured pieces, so the two can differ slightly. Fonts come from the FontLibrary
 * passed in.
 */
#include "platform/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"

namespace platform_sdl {

namespace {

/// A unit that wrapping never splits: a word with its trailing spaces, or one Chinese character.
struct Token {
    std::string text;
    size_t run = 0;
    bool lineBreak = false;  // a "\n" before this token
};

bool IsWideCodepoint(char32_t c) {
    // Covers kana, ideographs, CJK punctuation and full-width forms. Hangul syllables lie outside
    // these ranges and so wrap at spaces like Latin words.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

/// Length of the UTF-8 sequence starting at text[i] and its code point (invalid bytes count alone).
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& out) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length, which is at least 1 so that callers' loops move
    // on. For the bytes C3 A9 it is 2: the lead keeps 0xC3 & 0x1F = 3, and 3 << 6 | 0x29 gives
    // U+00E9.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) {
        len = 1;
    }
    out = len == 1 ? b : static_cast<char32_t>(b & (0x7F >> len));
    for (size_t k = 1; k < len; ++k) {
        out = (out << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    return len;
}

// A break is noted when met and attached to the next token, so "a\n\nb" gives "a", an empty token
// and "b", the last two with lineBreak set: three lines. Each token belongs to one run, so a
// single font measures all of it.
std::vector<Token> Tokenise(const std::vector<engine::TextRun>& runs) {
    std::vector<Token> tokens;
    bool pendingBreak = false;
    bool wordOpen = false;  // the last token may still grow (a word not yet ended by a space)
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (size_t i = 0; i < s.size();) {
            char32_t c = 0;
            const size_t len = DecodeUtf8(s, i, c);
            const std::string ch = s.substr(i, len);
            i += len;
            if (c == '\n') {
                if (pendingBreak) {
                    tokens.push_back({"", r, true});  // an empty line between two breaks
                }
                pendingBreak = true;
                wordOpen = false;
                continue;
            }
            if (c == '\r') {
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            const bool sameRun = !tokens.empty() && tokens.back().run == r;
            // A token grows by spaces, or by letters while its word is open. After a pending
            // break, or at the start of the text, even a space makes a new token.
            if (!pendingBreak && !tokens.empty() && (space || (wordOpen && sameRun && !IsWideCodepoint(c)))) {
                if (sameRun) {
                    tokens.back().text += space ? " " : ch;
                } else {
                    tokens.push_back({space ? " " : ch, r, false});
                }
                wordOpen = !space && !IsWideCodepoint(c);
                continue;
            }
            tokens.push_back({space ? " " : ch, r, pendingBreak});
            pendingBreak = false;
            wordOpen = !space && !IsWideCodepoint(c);
        }
    }
    // A break at the very end has no following token to carry it, so an empty one does.
    if (pendingBreak) {
        tokens.push_back({"", runs.empty() ? 0 : runs.size() - 1, true});
    }
    return tokens;
}

int Width(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

/// The part of a one-line text around `keep` (a byte position) that fits `width` pixels, as
/// much as fits before it first: the whole text when it fits.
std::string WindowAround(const std::string& text, size_t keep, float width, TTF_Font* font) {
    if (static_cast<float>(Width(font, text)) <= width) {
        return text;
    }
    std::vector<size_t> starts;  // of the characters, and the end
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        char32_t c = 0;
        i += DecodeUtf8(text, i, c);
    }
    starts.push_back(text.size());
    // Finds the character holding keep, the last start not beyond it. A position inside a
    // multi-byte character goes back to its first byte, and one past the text lands on its end.
    const auto at = std::upper_bound(starts.begin(), starts.end(), keep);
    const size_t k = static_cast<size_t>(at - starts.begin()) - 1;
    const auto fits = [&](size_t from, size_t to) {
        return static_cast<float>(Width(font, text.substr(starts[from], starts[to] - starts[from]))) <= width;
    };
    // Both searches assume that a longer slice is no narrower. Ten characters of 10 pixels in a
    // width of 50 with keep at 7 give from = 2 and end 7; with keep at 2 they give from = 0 and
    // end 5.
    size_t low = 0;  // the first start that fits up to k
    size_t high = k;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        fits(mid, k) ? high = mid : low = mid + 1;
    }
    const size_t from = low;
    low = k;  // the last end that fits from `from`
    high = starts.size() - 1;
    while (low < high) {
        // Rounded up, because low = mid would otherwise repeat forever once high is low + 1.
        const size_t mid = (low + high + 1) / 2;
        fits(from, mid) ? low = mid : high = mid - 1;
    }
    return text.substr(starts[from], starts[low] - starts[from]);
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

}  // namespace

namespace {

/// The laid-out pieces, and the size of the block they fill.
struct Layout {
    std::vector<TextPiece> pieces;
    float width = 0;
    float height = 0;
};

// One pass at a fixed scale: tokens fill the lines, the finished lines are measured, and only then
// are they placed, since centring and bottom alignment need the full block size.
Layout LayoutOnce(const std::vector<engine::TextRun>& runs, const TextBox& box, FontLibrary& fonts) {
    struct RunFont {
        TTF_Font* font;
        int size;
    };
    std::vector<RunFont> runFonts;
    for (const auto& run : runs) {
        const int size =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * box.pixelsPerUnit)));
        runFonts.push_back({fonts.Get(size, run.bold), size});
    }
    struct Line {
        std::vector<TextPiece> pieces;
        float width = 0;
        int ascent = 0;
        int descent = 0;
        int skip = 0;
    };
    std::vector<Line> lines(1);
    auto place = [&](const Token& token, float tokenWidth) {
        Line& line = lines.back();
        const RunFont& rf = runFonts[token.run];
        // Neighbouring tokens of the same look share a piece, so they are later measured as one
        // string.
        if (!line.pieces.empty() && line.pieces.back().pixelSize == rf.size &&
            line.pieces.back().color == runs[token.run].color &&
            line.pieces.back().bold == runs[token.run].bold) {
            line.pieces.back().text += token.text;
        } else {
            line.pieces.push_back(
                {token.text, rf.size, runs[token.run].bold, runs[token.run].color, 0, 0, 0, 0});
        }
        line.width += tokenWidth;
        if (rf.font != nullptr) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(rf.font));
            line.descent = std::max(line.descent, -TTF_FontDescent(rf.font));
            line.skip = std::max(line.skip, TTF_FontLineSkip(rf.font));
        }
    };
    for (const Token& token : Tokenise(runs)) {
        TTF_Font* font = runFonts[token.run].font;
        if (token.lineBreak) {
            if (lines.back().skip == 0 && font != nullptr) {
                lines.back().skip = TTF_FontLineSkip(font);  // an empty line keeps its height
                lines.back().ascent = TTF_FontAscent(font);
                lines.back().descent = -TTF_FontDescent(font);
            }
            lines.emplace_back();
        }
        if (token.text.empty()) {
            continue;
        }
        const float w = static_cast<float>(Width(font, token.text));
        // Trailing spaces don't count against the box: with 80 pixels used of 100, a word of 20
        // plus a space of 5 stays on the line. The first token of a line is placed whatever its
        // width, so an overlong word overruns the box.
        const float visible = static_cast<float>(Width(font, TrimRight(token.text)));
        if (box.wrap && !lines.back().pieces.empty() && lines.back().width + visible > box.width + 0.5f) {
            lines.emplace_back();
            if (token.text == " ") {
                continue;  // a space that caused a wrap disappears
            }
        }
        place(token, w);
    }

    // Measure the finished pieces (kerning across tokens) and stack the lines.
    float blockHeight = 0;
    float blockWidth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        if (!line.pieces.empty()) {
            line.pieces.back().text = TrimRight(line.pieces.back().text);
        }
        line.width = 0;
        for (TextPiece& piece : line.pieces) {
            piece.width = static_cast<float>(Width(fonts.Get(piece.pixelSize, piece.bold), piece.text));
            line.width += piece.width;
        }
        blockWidth = std::max(blockWidth, line.width);
        // The last line counts its ascent and descent instead of a full skip: three lines with
        // skip 30, ascent 22, descent 6 and spacing 1 make 30 + 30 + 28 = 88.
        blockHeight += (i + 1 < lines.size() ? static_cast<float>(line.skip) * box.lineSpacing
                                             : static_cast<float>(line.ascent + line.descent));
    }

    // This needs TextAnchor to number its values row by row from the upper left: 5 gives column 2
    // and row 1, middle right.
    const int anchor = static_cast<int>(box.alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    float y = row == 0 ? 0 : row == 1 ? (box.height - blockHeight) * 0.5f : box.height - blockHeight;
    std::vector<TextPiece> out;
    for (Line& line : lines) {
        float x = column == 0 ? 0 : column == 1 ? (box.width - line.width) * 0.5f : box.width - line.width;
        for (TextPiece& piece : line.pieces) {
            TTF_Font* font = fonts.Get(piece.pixelSize, piece.bold);
            const int ascent = font != nullptr ? TTF_FontAscent(font) : 0;
            piece.x = x;
            // A font with less ascent moves down by the difference to sit on the common baseline:
            // 20 beside 30 starts 10 pixels lower.
            piece.y = y + static_cast<float>(line.ascent - ascent);
            piece.height = font != nullptr ? static_cast<float>(TTF_FontHeight(font)) : 0;
            x += piece.width;
            if (!piece.text.empty()) {
                out.push_back(std::move(piece));
            }
        }
        y += static_cast<float>(line.skip) * box.lineSpacing;
    }
    return {std::move(out), blockWidth, blockHeight};
}

}  // namespace

std::vector<TextPiece> LayoutText(const std::vector<engine::TextRun>& runs, const TextBox& box,
                                  FontLibrary& fonts) {
    // Cutting comes before layout, and keepInView is cleared in the copied box so that the
    // recursive call takes the normal path.
    if (box.keepInView >= 0 && !box.wrap && runs.size() == 1) {
        const engine::TextRun& run = runs.front();
        const int size =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * box.pixelsPerUnit)));
        std::vector<engine::TextRun> cut = runs;
        cut.front().text =
            WindowAround(run.text, static_cast<size_t>(box.keepInView), box.width, fonts.Get(size, run.bold));
        TextBox whole = box;
        whole.keepInView = -1;
        return LayoutText(cut, whole, fonts);
    }
    Layout layout = LayoutOnce(runs, box, fonts);
    // Best fit: smaller sizes until the block fits, a few tries at most (fonts are opened per size).
    constexpr float kSmallest = 0.3f;
    TextBox smaller = box;
    for (int attempt = 0; box.bestFit && attempt < 6; ++attempt) {
        const float fit = std::min(layout.width > 0 ? box.width / layout.width : 1.0f,
                                   layout.height > 0 ? box.height / layout.height : 1.0f);
        if (fit >= 1 || smaller.pixelsPerUnit <= box.pixelsPerUnit * kSmallest) {
            break;
        }
        // A block twice as wide as its box gives fit 0.5 and halves the scale. The 0.97 cap forces
        // a real step when fit is just below 1, and the scale stops at 30% of the original, so the
        // text may still overflow in the end.
        smaller.pixelsPerUnit =
            std::max(smaller.pixelsPerUnit * std::min(fit, 0.97f), box.pixelsPerUnit * kSmallest);
        // Laid out again from the original runs, because a smaller size can move the line breaks.
        layout = LayoutOnce(runs, smaller, fonts);
    }
    return std::move(layout.pieces);
}

}  // namespace platform_sdl
