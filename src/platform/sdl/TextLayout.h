#pragma once
// Lays a label's rich-text runs out in lines: breaks at "\n", wraps at spaces (and between
// any two Chinese characters) inside the box, aligns lines and the block as the anchor
// says, and lines runs of different sizes up on a common baseline. With best fit the runs
// shrink together until the block fits the box; a text field's line is cut to the part around
// its caret that fits.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace platform_sdl {

class FontLibrary;

/// One piece of text to draw: a run's text on one line, placed in the box (pixels, y down).
struct TextPiece {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    engine::Color color;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct TextBox {
    float width = 0;   ///< pixels
    float height = 0;  ///< pixels
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;  ///< shrink the runs until the block fits the box
    float lineSpacing = 1;
    float pixelsPerUnit = 1;  ///< run font sizes are in units; the fonts are opened in pixels
    /// A byte position of a one-run, unwrapped text kept in view: a line wider than the box is
    /// cut to the part around it that fits (see engine::Text::keepInView); -1: none.
    int keepInView = -1;
};

[[nodiscard]] std::vector<TextPiece> LayoutText(const std::vector<engine::TextRun>& runs, const TextBox& box,
                                                FontLibrary& fonts);

}  // namespace platform_sdl
