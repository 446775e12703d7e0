#pragma once
// SHA-256 of a text, for identifiers derived from machine facts that must not reveal them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

using Sha256Digest = std::array<std::uint8_t, 32>;

[[nodiscard]] Sha256Digest Sha256(std::string_view data);
/// Lower-case hexadecimal of the first `bytes` bytes of the digest (all by default).
[[nodiscard]] std::string ToHex(const Sha256Digest& digest, std::size_t bytes = 32);

}  // namespace foundation
