/*
 * Edits a line of UTF-8 text, kept as bytes with the caret as a byte position. While focused,
 * Update passes the frame's text edits to Edit, which types, erases or moves the caret; Changed
 * then redraws and reports a real difference. Since text is public and may be replaced at any
 * time, the editing methods first run the caret through SetCaret, which puts it back inside the
 * text and on a character's start.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(char c) {
    // Bytes of the form 10xxxxxx continue a character. In "é" (C3 A9), C3 masks to C0 and starts
    // it, A9 masks to 80 and continues it.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view utf8) {
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

/// The start of the character before position (0 at the start).
size_t Previous(const std::string& text, size_t position) {
    size_t i = std::min(position, text.size());
    // The condition itself steps back, stopping on a start byte: in "aé" from 3 it passes 2 and
    // stops at 1.
    while (i > 0 && IsContinuation(text[--i])) {
    }
    return i;
}

/// The position after the character at position (the end at the end).
size_t Following(const std::string& text, size_t position) {
    size_t i = std::min(position, text.size());
    if (i < text.size()) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) {
            ++i;
        }
    }
    return i;
}

bool Allowed(ContentType type, unsigned char c, const std::string& text, size_t at) {
    switch (type) {
        case ContentType::IntegerNumber:
            // A minus is taken only at the very front, and only if none stands there yet.
            return std::isdigit(c) || (c == '-' && at == 0 && (text.empty() || text.front() != '-'));
        case ContentType::DecimalNumber:
            return std::isdigit(c) || (c == '.' && text.find('.') == std::string::npos) ||
                   (c == '-' && at == 0 && (text.empty() || text.front() != '-'));
        case ContentType::Alphanumeric:
            return std::isalnum(c);
        default:
            return c >= 0x20 || c >= 0x80;
    }
}

}  // namespace

void InputField::ActivateInputField() {
    focused_ = true;
    caret_ = text.size();
    Show();
}

void InputField::DeactivateInputField() {
    // Makes repeated calls harmless, such as OnDisable on a field without focus, and keeps
    // onEndEdit to one call per focus.
    if (!focused_) {
        return;
    }
    focused_ = false;
    Show();
    if (onEndEdit) {
        onEndEdit(text);
    }
}

void InputField::SetCaret(size_t position) {
    caret_ = std::min(position, text.size());
    // A position inside a character goes back to its start: 2 in "aé" becomes 1.
    while (caret_ > 0 && caret_ < text.size() && IsContinuation(text[caret_])) {
        --caret_;
    }
}

void InputField::Type(const std::string& utf8) {
    SetCaret(caret_);
    const std::string before = text;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the length: C3 >> 5 is 6, so two bytes. An unknown lead
        // counts as one byte, and the minimum keeps a cut-off character within the input.
        const size_t len = std::min(utf8.size() - i, lead < 0x80           ? size_t{1}
                                                     : (lead >> 5) == 0x6  ? size_t{2}
                                                     : (lead >> 4) == 0xE  ? size_t{3}
                                                     : (lead >> 3) == 0x1E ? size_t{4}
                                                                           : size_t{1});
        const std::string ch = utf8.substr(i, len);
        i += len;
        // A reached limit ends the whole input, even if a later, shorter character would fit. A
        // character of the wrong type is merely skipped, so "1a2" typed into an empty integer
        // field gives "12".
        if ((characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit)) ||
            (byteLimit > 0 && text.size() + ch.size() > static_cast<size_t>(byteLimit))) {
            break;
        }
        if (ch.size() == 1 ? Allowed(contentType, lead, text, caret_)
                           : (contentType == ContentType::Standard || contentType == ContentType::Password)) {
            text.insert(caret_, ch);
            caret_ += ch.size();
        }
    }
    // Called once after the loop, so a long paste reports a single change.
    Changed(before);
}

void InputField::Backspace(bool word) {
    SetCaret(caret_);
    const std::string before = text;
    size_t from = caret_;
    if (word) {
        // Spaces go first, then the word before them: "ab cd  " with the caret at its end becomes
        // "ab ".
        while (from > 0 && text[Previous(text, from)] == ' ') {
            from = Previous(text, from);
        }
        while (from > 0 && text[Previous(text, from)] != ' ') {
            from = Previous(text, from);
        }
    } else {
        from = Previous(text, caret_);
    }
    text.erase(from, caret_ - from);
    caret_ = from;
    Changed(before);
}

void InputField::Delete() {
    SetCaret(caret_);
    const std::string before = text;
    // At the end of the text Following returns the caret, so nothing is erased and no change is
    // reported.
    text.erase(caret_, Following(text, caret_) - caret_);
    Changed(before);
}

void InputField::Changed(const std::string& before) {
    Show();
    if (text != before && onValueChanged) {
        onValueChanged(text);
    }
}

void InputField::Edit(const TextEdit& edit) {
    if (!edit.text.empty()) {
        Type(edit.text);
        return;
    }
    switch (edit.key) {
        case Key::Backspace:
            Backspace(edit.ctrl);
            break;
        case Key::Delete:
            Delete();
            break;
        case Key::Left:
            SetCaret(Previous(text, caret_));
            break;
        case Key::Right:
            SetCaret(Following(text, caret_));
            break;
        case Key::Home:
            SetCaret(0);
            break;
        case Key::End:
            SetCaret(text.size());
            break;
        default:
            break;
    }
}

void InputField::Update() {
    SetCaret(caret_);  // the text may have been set from outside
    Show();
    if (!focused_) {
        return;
    }
    const Input& input = engine().input();
    for (const TextEdit& edit : input.textEdits()) {
        Edit(edit);
    }
    // Caret moves do not pass through Changed, so this call draws them in the same frame.
    Show();
    // Checked after the edits, so text typed in the same frame is submitted too. onEndEdit runs
    // first, and onSubmit gets any correction it makes to text.
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
        if (onSubmit) {
            onSubmit(text);
        }
    }
}

void InputField::Show() {
    if (auto* label = gameObject().Find("Text"); label != nullptr) {
        if (auto* t = label->GetComponent<Text>()) {
            const bool hidden = contentType == ContentType::Password;
            std::string shown = hidden ? std::string(CharacterCount(text), '*') : text;
            // Stars take one byte per character, so the byte caret becomes a character count: 3 in
            // "aé" becomes 2.
            size_t caret = hidden ? CharacterCount(std::string_view(text).substr(0, caret_)) : caret_;
            if (focused_) {
                // The mark goes into the copy, never into text. The position then moves past it to
                // keep the mark itself in view: "abc" with caret 1 shows "a|bc" and keeps 2 in
                // view.
                shown.insert(caret, kCaret);
                caret += std::string_view(kCaret).size();
            }
            t->text = std::move(shown);
            // Focused, the caret stays in view; otherwise the text is read from its start.
            t->keepInView = focused_ ? static_cast<int>(caret) : 0;
        }
    }
    if (auto* placeholder = gameObject().Find("Placeholder")) {
        placeholder->SetActive(text.empty());
    }
}

}  // namespace engine
