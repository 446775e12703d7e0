#pragma once
// Bytes as text and back (RFC 4648, with padding): how a recording keeps the bodies of the
// network's answers exactly, whatever bytes they hold.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string Base64Encode(std::string_view bytes);
/// None when the text is not base64 of that form.
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
