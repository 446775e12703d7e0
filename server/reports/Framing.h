#pragma once
// How the game frames what it posts. A cash request is its JSON text followed by four zero
// bytes. A report (event or error) of n bytes is framed the same way while n + 4 < 32768;
// a longer one is 00 00, then n + 8 as a 32-bit big-endian number, the text, and 00 00.

#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

inline constexpr std::size_t kShortFrameLimit = 32768;

/// The text before the four trailing zero bytes; nullopt when they are missing.
[[nodiscard]] std::optional<std::string_view> StripZeroTrailer(std::string_view body);

/// The text of a report in either frame; nullopt for a malformed frame (a wrong length, a
/// missing trailer, a frame of the wrong size for its form, or an empty text).
[[nodiscard]] std::optional<std::string_view> DecodeReportFrame(std::string_view body);

}  // namespace server
