#pragma once
// What a text from outside must be before it is stored: well-formed UTF-8 without NUL
// characters, which every engine keeps as it came (PostgreSQL refuses anything else).

#include <string_view>

namespace server {

/// Whether the bytes are well-formed UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view text);

/// Well-formed UTF-8 holding no NUL character.
[[nodiscard]] bool IsStorableText(std::string_view text);

}  // namespace server
