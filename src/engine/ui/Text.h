#pragma once
// A text label. With richText the string may carry <size=N>…</size>, <color=#RRGGBB>…</color>
// and <b>…</b> tags; "\n" breaks lines, and long lines wrap inside the rectangle.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One run of text with its own size and colour, as the rich-text tags say.
struct TextRun {
    std::string text;
    int fontSize = 0;
    Color color;
    bool bold = false;
};

class Text : public Cloneable<Text> {
public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    /// Shrinks the text (never grows it) until it fits its rectangle.
    bool bestFit = false;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;
    /// Optional outline/shadow colour (alpha 0: none).
    Color outline = Color::Clear();
    /// A byte position of a plain one-line text kept in view: when the line is wider than its
    /// box, only the part around that position is drawn, inside the box (a text field's caret);
    /// -1: drawn whole.
    int keepInView = -1;

    /// The string split into runs by its rich-text tags (plain when richText is off).
    /// Unknown or malformed tags are shown as written.
    [[nodiscard]] std::vector<TextRun> Runs() const;
};

}  // namespace engine
