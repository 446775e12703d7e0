/*
 * Reads a PNG file into memory, walks its chunks from the signature to the end chunk, and lets
 * SDL_image decode the bytes only when that walk finds no problem. PngProblem works on bytes alone
 * and returns its reason as text, which LoadPng passes on to its caller with a null surface.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform_sdl {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger files are no pictures of this game.
constexpr std::uintmax_t kLargestFile = 64u << 20;
constexpr std::uint32_t kLargestSide = 8192;
// The two limits work together: 8192 × 2048 is just within the area, while 8192 × 2049 is refused
// although neither side is too long.
constexpr std::uint64_t kLargestArea = 4096ull * 4096;  // 64 MB decoded

// Holds the CRC-32 remainder of each byte value, worked out at compile time so that Crc needs one
// lookup a byte instead of eight shifts.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

std::uint32_t Crc(std::span<const unsigned char> bytes) {
    std::uint32_t c = 0xffffffffu;
    for (const unsigned char b : bytes) {
        c = kCrcTable[(c ^ b) & 0xffu] ^ (c >> 8);
    }
    return c ^ 0xffffffffu;
}

// Reads exactly four bytes; the caller has to make sure that they are there.
std::uint32_t BigEndian(std::span<const unsigned char> bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool IsChunkType(std::span<const unsigned char> type) {
    for (const unsigned char c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string PngProblem(std::span<const unsigned char> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return "not a PNG file";
    }
    std::size_t at = kSignature.size();
    bool first = true;
    while (at < bytes.size()) {
        // A chunk is a length, a type, its data and a checksum, so even an empty one takes 4 + 4 +
        // 4 = 12 bytes.
        if (bytes.size() - at < 12) {
            return "the file is cut short";
        }
        const std::uint32_t length = BigEndian(bytes.subspan(at, 4));
        const auto type = bytes.subspan(at + 4, 4);
        const std::string name(type.begin(), type.end());
        if (length > 0x7fffffffu || !IsChunkType(type)) {
            return "a damaged chunk at byte " + std::to_string(at);
        }
        // The check above ensures 12 bytes are left, so this subtraction cannot wrap below zero.
        if (bytes.size() - at - 12 < length) {
            return "the file is cut short in its " + name + " chunk";
        }
        if (first && (name != "IHDR" || length != 13)) {
            return "it does not start with a header chunk";
        }
        if (first) {
            // Checked before anything is decoded: a picture of 16 384 × 16 384 would hold the
            // screen for seconds and take a gigabyte.
            const std::uint32_t width = BigEndian(bytes.subspan(at + 8, 4));
            const std::uint32_t height = BigEndian(bytes.subspan(at + 12, 4));
            // The product is taken in 64 bits, as two 32-bit sides could overflow 32.
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
                std::uint64_t{width} * height > kLargestArea) {
                return "it is " + std::to_string(width) + " × " + std::to_string(height) +
                       " pixels, larger than a picture of the game can be";
            }
        }
        first = false;
        // The checksum covers the type and the data but not the length: 4 + 13 = 17 bytes for the
        // header chunk.
        const auto body = bytes.subspan(at + 4, 4 + std::size_t{length});
        if (Crc(body) != BigEndian(bytes.subspan(at + 8 + length, 4))) {
            return "the checksum of its " + name + " chunk is wrong";
        }
        at += 12 + std::size_t{length};
        if (name == "IEND") {
            return {};
        }
    }
    return "the file is cut short before its end chunk";
}

SDL_Surface* LoadPng(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated; the limit also keeps the size within the int that
    // SDL takes below.
    if (ec || size > kLargestFile) {
        problem = ec ? ec.message() : "the file is larger than a picture can be";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        problem = "the file cannot be read";
        return nullptr;
    }
    problem = PngProblem(bytes);
    if (!problem.empty()) {
        return nullptr;
    }
    // SDL reads straight from the vector, which therefore has to live until decoding ends. The 1
    // makes SDL_image close the stream itself, on failure too.
    SDL_Surface* surface =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    if (surface == nullptr) {
        problem = IMG_GetError();
    }
    return surface;
}

}  // namespace platform_sdl
