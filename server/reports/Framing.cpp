/*
 * Recognises the two report frames by their first two bytes and returns views into the caller's
 * body, which must outlive them. Each form is accepted only for the text sizes that belong to it.
 */
#include "server/reports/Framing.h"

#include <cstdint>

namespace server {

namespace {
constexpr std::size_t kLongHeader = 6;  // 00 00 and the 32-bit length
constexpr std::size_t kLongTrailer = 2;

// The cast to unsigned char prevents sign extension from corrupting the value. Bytes 00 00 80 05
// give 32773.
std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char c : bytes.substr(0, 4)) {
        value = (value << 8) | static_cast<unsigned char>(c);
    }
    return value;
}
}  // namespace

std::optional<std::string_view> StripZeroTrailer(std::string_view body) {
    // The explicit length matters: built from the bare literal, the view would stop at the first
    // zero and be empty.
    if (body.size() < 4 || body.substr(body.size() - 4) != std::string_view("\0\0\0\0", 4)) {
        return std::nullopt;
    }
    return body.substr(0, body.size() - 4);
}

std::optional<std::string_view> DecodeReportFrame(std::string_view body) {
    std::optional<std::string_view> text;
    if (body.size() >= 2 && body[0] == '\0' && body[1] == '\0') {
        // The long form; a report text never starts with a zero byte.
        if (body.size() < kLongHeader + kLongTrailer || BigEndian32(body.substr(2)) != body.size() ||
            body.substr(body.size() - kLongTrailer) != std::string_view("\0\0", 2) ||
            body.size() - kLongHeader - kLongTrailer + 4 < kShortFrameLimit) {
            return std::nullopt;
        }
        text = body.substr(kLongHeader, body.size() - kLongHeader - kLongTrailer);
    } else {
        text = StripZeroTrailer(body);
        if (!text || text->size() + 4 >= kShortFrameLimit) {
            return std::nullopt;
        }
    }
    if (text->empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace server
