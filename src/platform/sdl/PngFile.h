#pragma once
// Pictures are PNG files, checked whole before SDL_image decodes them: its reader does not stop
// at the end of a short file and, on a damaged chunk, warns without end. A picture that fails
// the check is refused with its reason, and the game draws a plain shape in its place.

#include <filesystem>
#include <span>
#include <string>

struct SDL_Surface;

namespace platform_sdl {

/// Why the bytes are not a whole, intact PNG file of a size the game draws; empty when they are.
/// Checked: the signature, each chunk's length and checksum, the header chunk first (with at most
/// 8192 pixels a side and 4096 × 4096 in all) and the end chunk last.
[[nodiscard]] std::string PngProblem(std::span<const unsigned char> bytes);

/// The decoded picture of a PNG file (free it with SDL_FreeSurface); null, with the reason in
/// problem, when the file cannot be read, fails the check or cannot be decoded.
[[nodiscard]] SDL_Surface* LoadPng(const std::filesystem::path& file, std::string& problem);

}  // namespace platform_sdl
