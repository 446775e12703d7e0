/*
 * Edits a line of UTF-8 text at its end. Update passes the frame's typed text to Type, then
 * handles Backspace and Return, and does so only while the field has focus. Type and Backspace
 * change whole characters, refresh the child objects through Show and then report the new text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
size_t CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (const char c : utf8) {
        // Continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter counts once.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// Judges one byte against the text accepted so far: a minus sign passes only as the first
// character, and a decimal point only once, so typing "1-2" into an integer field gives "12".
bool Allowed(ContentType type, unsigned char c, const std::string& text) {
    switch (type) {
        case ContentType::IntegerNumber:
            return std::isdigit(c) || (c == '-' && text.empty());
        case ContentType::DecimalNumber:
            return std::isdigit(c) || (c == '.' && text.find('.') == std::string::npos) ||
                   (c == '-' && text.empty());
        case ContentType::Alphanumeric:
            return std::isalnum(c);
        default:
            return c >= 0x20 || c >= 0x80;
    }
}
}  // namespace

void InputField::ActivateInputField() {
    focused_ = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the callback, so that a callback which disables or deactivates the field
    // doesn't set off onEndEdit twice.
    focused_ = false;
    if (onEndEdit) {
        onEndEdit(text);
    }
}

void InputField::Type(const std::string& utf8) {
    const std::string before = text;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes the character has; a byte that can't lead one is
        // taken alone.
        const size_t len = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 1;
        const std::string ch = utf8.substr(i, len);
        i += len;
        // Checked again for each character: with a limit of 3 and "ab" in the field, typing "cde"
        // adds the "c" and drops the rest.
        if (characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit)) {
            break;
        }
        if (ch.size() == 1 ? Allowed(contentType, lead, text)
                           : (contentType == ContentType::Standard || contentType == ContentType::Password)) {
            text += ch;
        }
    }
    if (text != before) {
        Show();
        if (onValueChanged) {
            onValueChanged(text);
        }
    }
}

void InputField::Backspace() {
    if (text.empty()) {
        return;
    }
    size_t cut = text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so no half character stays behind.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.erase(cut);
    Show();
    if (onValueChanged) {
        onValueChanged(text);
    }
}

void InputField::Update() {
    // The text member is public, so this shows values set from outside, with or without focus.
    Show();
    if (!focused_) {
        return;
    }
    const Input& input = engine().input();
    if (!input.typedText().empty()) {
        Type(input.typedText());
    }
    if (input.GetKeyDown(Key::Backspace)) {
        Backspace();
    }
    // Comes last, so text typed in the same frame is part of what is submitted.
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
            t->text = contentType == ContentType::Password ? std::string(CharacterCount(text), '*') : text;
        }
    }
    if (auto* placeholder = gameObject().Find("Placeholder")) {
        placeholder->SetActive(text.empty());
    }
}

}  // namespace engine
