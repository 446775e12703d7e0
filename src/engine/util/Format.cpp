/*
 * Builds texts from patterns with numbered placeholders. FormatList scans the pattern once, copies
 * plain characters and lets ReadPlaceholder recognise each placeholder; the chosen FormatArg then
 * appends itself according to the type it holds. Grouped numbers end up in GroupDigits, which
 * works on digit text and so serves both integers and huge floating values. Numbers are written
 * with to_chars, so the output does not depend on the locale.
 */
#include "engine/util/Format.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// 64 characters hold any 64-bit integer and the shortest form of any float or double, so the
// result code is not checked.
template <class Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloating(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else {
        AppendNumber(out, value);
    }
}

// A comma goes in wherever the number of digits left is a multiple of three: "1234567" gets one
// before the 2 (six left) and one before the 5 (three left). The i > 0 test stops "123" from
// becoming ",123".
std::string GroupDigits(std::string_view digits, bool negative) {
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::string GroupUnsigned(unsigned long long magnitude, bool negative) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    // Zero never carries a minus sign.
    return GroupDigits(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
                       negative && magnitude != 0);
}

/// Rounds half away from zero, as the game's number texts always have.
void AppendGroupedFloating(std::string& out, double value) {
    if (!std::isfinite(value)) {
        AppendFloating(out, value);
        return;
    }
    // 2.5 becomes 3 and -2.5 becomes -3. A value such as -0.4 rounds to negative zero, which the
    // integer cast below turns into a plain "0".
    const double rounded = std::round(value);
    // Beyond 2^63 a double has no fraction left; writing it in full keeps every digit it has.
    if (std::fabs(rounded) < 9.2e18) {
        const long long whole = static_cast<long long>(rounded);
        out += GroupThousands(whole);
        return;
    }
    // The largest double has 309 digits before the point, so 400 characters are enough. The sign
    // is taken off here and put back by GroupDigits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rounded), std::chars_format::fixed, 0);
    out += GroupDigits(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), rounded < 0);
}

/// Reads "{index}" or "{index:N0}" at pattern[start] == '{'; the length read, or 0 when
/// the text there is not such a placeholder.
std::size_t ReadPlaceholder(std::string_view pattern, std::size_t start, std::size_t& index, bool& grouped) {
    std::size_t pos = start + 1;
    std::size_t digits = 0;
    // index and grouped may be written even when the result is 0, so they mean something only
    // after a non-zero length.
    index = 0;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
        if (++digits > 6) {
            return 0;  // no pattern has a million arguments
        }
        index = index * 10 + static_cast<std::size_t>(pattern[pos] - '0');
        ++pos;
    }
    if (digits == 0) {
        return 0;
    }
    // Only this exact suffix is accepted: "{12:N0}" gives index 12 and length 7, while "{0:N1}"
    // fails at the ":" below and returns 0.
    grouped = pattern.substr(pos, 3) == ":N0";
    if (grouped) {
        pos += 3;
    }
    if (pos >= pattern.size() || pattern[pos] != '}') {
        return 0;
    }
    return pos + 1 - start;
}

}  // namespace

void FormatArg::AppendTo(std::string& out, bool grouped) const {
    std::visit(
        [&out, grouped](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, std::string>) {
                out += value;
            } else if constexpr (std::is_floating_point_v<T>) {
                if (grouped) {
                    AppendGroupedFloating(out, static_cast<double>(value));
                } else if (std::isfinite(value)) {
                    // The value keeps its own type here: 0.1f prints as "0.1", where widening it
                    // to double first would bring out extra digits.
                    AppendNumber(out, value);  // the shortest text that reads back the same
                } else {
                    AppendFloating(out, value);
                }
            } else if constexpr (std::is_same_v<T, long long>) {
                if (grouped) {
                    out += GroupThousands(value);
                } else {
                    AppendNumber(out, value);
                }
            } else {
                if (grouped) {
                    out += GroupUnsigned(value, false);
                } else {
                    AppendNumber(out, value);
                }
            }
        },
        value_);
}

// For -1234 the unsigned subtraction wraps round to 1234, and the sign travels separately.
std::string GroupThousands(long long value) {
    // The magnitude in unsigned arithmetic: -LLONG_MIN does not fit in a long long.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return GroupUnsigned(magnitude, value < 0);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is read.
        if ((c == '{' || c == '}') && pos + 1 < pattern.size() && pattern[pos + 1] == c) {
            out += c;
            pos += 2;
            continue;
        }
        if (c == '{') {
            std::size_t index = 0;
            bool grouped = false;
            const std::size_t length = ReadPlaceholder(pattern, pos, index, grouped);
            // When the placeholder is malformed or has no argument, only the brace is copied below
            // and scanning resumes right after it, so the rest appears as written.
            if (length > 0 && index < args.size()) {
                args[index].AppendTo(out, grouped);
                pos += length;
                continue;
            }
        }
        out += c;
        ++pos;
    }
    return out;
}

}  // namespace engine
