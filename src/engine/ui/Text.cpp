/*
 * Splits a label's string into runs of uniform size, colour and weight. Runs scans the text once,
 * collecting plain characters and handing whatever stands between angle brackets to ApplyTag. The
 * styles form a stack whose bottom is the label's own style and whose top applies to the
 * characters being collected.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {
// Matches whole lower-case names only; out is left alone when nothing matches.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::White()},         {"black", Color::Black()},
        {"red", Color{1, 0, 0, 1}},        {"green", Color{0, 0.5f, 0, 1}},
        {"blue", Color{0, 0, 1, 1}},       {"yellow", Color{1, 0.92f, 0.016f, 1}},
        {"orange", Color{1, 0.65f, 0, 1}}, {"grey", Color{0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : kNames) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

struct Style {
    int size;
    Color color;
    bool bold;
};

// Applies one tag to the style stack; false when it is not a tag we know (shown as text).
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
    if (tag == "b") {
        Style s = stack.back();
        s.bold = true;
        stack.push_back(s);
        return true;
    }
    if (tag == "/b" || tag == "/size" || tag == "/color") {
        // The bottom entry is never popped, so a stray closing tag disappears from the text
        // without changing the style.
        if (stack.size() > 1) {
            stack.pop_back();
        }
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = tag.substr(5);
        int size = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must fill the whole tag and lie in 1 to 1000: "size=40px" stops at "p" and is
        // shown as text.
        if (ec != std::errc{} || end != v.data() + v.size() || size <= 0 || size > 1000) {
            return false;
        }
        Style s = stack.back();
        s.size = size;
        stack.push_back(s);
        return true;
    }
    if (tag.starts_with("color=")) {
        std::string value(tag.substr(6));
        // Strips one matching pair of quotes, so color="red" and color=red mean the same.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        Color c;
        if (!(value.starts_with("#") ? ParseHtmlColor(value.c_str(), c) : NamedColor(value, c))) {
            return false;
        }
        Style s = stack.back();
        s.color = c;
        stack.push_back(s);
        return true;
    }
    return false;
}
}  // namespace

std::vector<TextRun> Text::Runs() const {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{fontSize, color, bold}};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({current, stack.back().size, stack.back().color, stack.back().bold});
            current.clear();
        }
    };
    // Without rich text there is exactly one run, even for an empty string; the tag path gives
    // none for it.
    if (!richText) {
        runs.push_back({text, fontSize, color, bold});
        return runs;
    }
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                // Tags are tried on a copy, so the live stack still holds the old style when the
                // pending text is flushed.
                std::vector<Style> trial = stack;
                if (ApplyTag(std::string_view(text).substr(i + 1, close - i - 1), trial)) {
                    // The collected characters belong to the style before the tag, so they must go
                    // out before the stack is replaced.
                    flush();
                    stack = std::move(trial);
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

}  // namespace engine
