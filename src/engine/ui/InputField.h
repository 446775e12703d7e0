#pragma once
// A one-line text entry: focused by a tap, fed by the platform's text input, ended by
// Return (which also submits), Tab (which focuses the next field) or a tap elsewhere. Shows its
// text in the Text child named "Text", with the caret while focused and scrolled so that the
// caret stays inside the field, and the placeholder in the child named "Placeholder" when empty.
//
// Typing goes in at the caret, in the order it came, held keys repeating: Backspace and Delete
// (Ctrl+Backspace: the word before the caret), Left and Right, Home and End.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Email, Password };
struct TextEdit;

class InputField : public Cloneable<InputField> {
public:
    /// Shown at the caret while the field is focused.
    static constexpr const char* kCaret = "|";

    std::string text;
    int characterLimit = 0;  ///< 0: no limit (counted in characters, not bytes)
    int byteLimit = 0;       ///< 0: no limit; the text's UTF-8 bytes stay within it (what a peer takes)
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    /// Return was pressed in the field (after onEndEdit).
    std::function<void(const std::string&)> onSubmit;
    /// The field Tab moves the focus to (none: Tab does nothing).
    Ref<InputField> next;

    [[nodiscard]] bool isFocused() const { return focused_; }
    /// Focuses the field with the caret after its text.
    void ActivateInputField();
    void DeactivateInputField();
    /// Puts typed text in at the caret, keeping only what the content type and limits allow.
    void Type(const std::string& utf8);
    /// Removes the character before the caret (with word: the word before it, and the spaces after it).
    void Backspace(bool word = false);
    /// Removes the character after the caret.
    void Delete();
    /// Where typing goes in: a byte position of text, at a character's start.
    [[nodiscard]] std::size_t caret() const { return caret_; }
    void SetCaret(std::size_t position);

protected:
    void Update() override;
    /// A field that leaves the screen stops taking text.
    void OnDisable() override { DeactivateInputField(); }

private:
    void Edit(const TextEdit& edit);
    void Changed(const std::string& before);
    void Show();
    bool focused_ = false;
    std::size_t caret_ = 0;
};

}  // namespace engine
