#pragma once
// A one-line text entry: focused by a tap, fed by the platform's text input, ended by
// Return (which also submits), Tab (which focuses the next field) or a tap elsewhere. Shows its
// text in the Text child named "Text" and the placeholder in the child named "Placeholder"
// when empty.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Email, Password };

class InputField : public Cloneable<InputField> {
public:
    std::string text;
    int characterLimit = 0;  ///< 0: no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    /// Return was pressed in the field (after onEndEdit).
    std::function<void(const std::string&)> onSubmit;
    /// The field Tab moves the focus to (none: Tab does nothing).
    Ref<InputField> next;

    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Appends typed text, keeping only what the content type and limit allow.
    void Type(const std::string& utf8);
    void Backspace();

protected:
    void Update() override;
    /// A field that leaves the screen stops taking text.
    void OnDisable() override { DeactivateInputField(); }

private:
    void Show();
    bool focused_ = false;
};

}  // namespace engine
