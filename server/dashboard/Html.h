#pragma once
// Text placed in the operator's page or its charts: every stored text goes through here.

#include <string>
#include <string_view>

namespace server {

/// The text with & < > " ' written as character references, safe in content and attributes.
[[nodiscard]] std::string EscapeHtml(std::string_view text);

/// At most `limit` characters (not bytes) of UTF-8 text, with "…" when cut.
[[nodiscard]] std::string Shorten(std::string_view text, std::size_t limit);

/// "-1,234,567": a whole number's digits (with an optional minus) in groups of three.
[[nodiscard]] std::string GroupDigits(std::string_view digits);

}  // namespace server
