/*
 * Converts between whole fen, decimal yuan text and yuan numbers; the two readers return nullopt
 * for input they refuse.
 */
#include "server/cash/Money.h"

#include <cmath>

namespace server {

std::optional<Fen> ParseYuanText(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // Ten digits times 100 stay far inside 64 bits, so the sums below cannot overflow before the
    // kMaxFen check. "5." and ".5" are both refused.
    if (whole.empty() || whole.size() > 10 || fraction.size() > 2 ||
        (dot != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    Fen fen = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        fen = fen * 10 + (c - '0');
    }
    fen *= kFenPerYuan;
    // The first decimal counts ten fen and the second one: "2.5" gives 250, "2.05" gives 205.
    Fen scale = 10;
    for (const char c : fraction) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        fen += (c - '0') * scale;
        scale /= 10;
    }
    if (fen > kMaxFen) {
        return std::nullopt;
    }
    return fen;
}

std::optional<Fen> FenFromYuan(double yuan) {
    if (!std::isfinite(yuan) || yuan < 0 || yuan * kFenPerYuan > static_cast<double>(kMaxFen)) {
        return std::nullopt;
    }
    const double exact = yuan * kFenPerYuan;
    const double rounded = std::round(exact);
    // 12.3 in single precision gives about 1230.00002 and passes as 1230; 12.345 gives 1234.5 and
    // is refused.
    if (std::fabs(exact - rounded) > 0.05) {
        return std::nullopt;
    }
    return static_cast<Fen>(rounded);
}

double YuanFromFen(Fen fen) {
    return static_cast<double>(fen) / kFenPerYuan;
}

std::string FormatYuan(Fen fen) {
    const char* sign = fen < 0 ? "-" : "";
    const Fen magnitude = fen < 0 ? -fen : fen;
    // A single digit needs its zero: 1205 gives "12.05".
    const Fen cents = magnitude % kFenPerYuan;
    return sign + std::to_string(magnitude / kFenPerYuan) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string ShortYuan(Fen fen) {
    // The point stops the stripping, so 10000 goes from "100.00" to "100." to "100".
    std::string text = FormatYuan(fen);
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

}  // namespace server
