// ParseHtmlColor, declared with the colour type in engine/core/Math.h.

#include <cstring>

#include "engine/core/Math.h"
#include "engine/util/HexDigit.h"

namespace engine {

// Takes six or eight hex digits after an optional '#'. The result is written only once every digit
// has passed, so a failure leaves out as it was.
bool ParseHtmlColor(const char* text, Color& out) {
    if (text == nullptr) {
        return false;
    }
    if (*text == '#') {
        ++text;
    }
    const std::size_t length = std::strlen(text);
    if (length != 6 && length != 8) {
        return false;
    }
    // Alpha stays 255 unless eight digits are given: "#FF8000" yields 255, 128, 0, 255.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < length; i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = high * 16 + low;
    }
    out = Color::Rgb255(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace engine
