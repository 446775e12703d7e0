/*
 * Turns the saved board's columns and counter table into colon-separated text and back. Writing
 * accepts what it is given, while reading is strict: one bad token or value refuses the whole
 * text, so a caller never receives half a column or table. Both readers share ParseTokens and then
 * apply their own rules on length and values.
 */
#include "core/progress/BoardSnapshot.h"

#include <algorithm>
#include <charconv>

namespace core {

namespace {

// Succeeds only if the whole token is a number in int range. "-1" passes; "", "+4", " 4" and "8x"
// do not.
std::optional<int> ParseInt(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc{} || end != token.data() + token.size()) {
        return std::nullopt;
    }
    return value;
}

/// Splits at ':' and parses each token; stops after maxTokens tokens. None on a bad token.
std::optional<std::vector<int>> ParseTokens(std::string_view text, std::size_t maxTokens) {
    std::vector<int> values;
    while (values.size() < maxTokens) {
        // Without a further colon, substr takes the rest of the text as the last token.
        const std::size_t colon = text.find(':');
        const std::optional<int> value = ParseInt(text.substr(0, colon));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (colon == std::string_view::npos) {
            break;
        }
        // After a trailing colon the text is empty, so "8:" fails on the next pass unless
        // maxTokens is already reached.
        text.remove_prefix(colon + 1);
    }
    return values;
}

/// A brick a column can hold: a power of two from 2 up, or a spent brick (−1).
bool IsBrickValue(int value) {
    return value == -1 || (value >= 2 && (value & (value - 1)) == 0);
}

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ':';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

std::string JoinColumn(const std::vector<int>& values) {
    return Join(values);
}

std::optional<std::vector<int>> ParseColumn(std::string_view text) {
    // Handled apart because ParseTokens would refuse the empty token.
    if (text.empty()) {
        return std::vector<int>{};
    }
    // Reading one token beyond the limit makes an overlong column visible: 65 tokens are refused,
    // where a limit of 64 would silently cut them.
    std::optional<std::vector<int>> values = ParseTokens(text, kMaxStoredColumn + 1);
    if (values && (values->size() > kMaxStoredColumn || !std::ranges::all_of(*values, IsBrickValue))) {
        return std::nullopt;
    }
    return values;
}

std::string JoinCounters(const BrickNumDic& counters) {
    std::vector<int> values;
    // The value doubles with each step, from 2 at i = 0 to 8192 at i = 12, so a counter's place in
    // the text stands for its value.
    for (int i = 0, value = 2; i < kCounterCount; ++i, value *= 2) {
        const auto found = counters.find(value);
        values.push_back(found != counters.end() ? found->second : 0);
    }
    return Join(values);
}

std::optional<BrickNumDic> ParseCounters(std::string_view text) {
    BrickNumDic counters;
    // A table never stored is a fresh one, so it gets zeros instead of a refusal.
    if (text.empty()) {
        for (int i = 0, value = 2; i < kCounterCount; ++i, value *= 2) {
            counters[value] = 0;
        }
        return counters;
    }
    // Parsing stops at 13 tokens; text after them is neither read nor checked.
    const std::optional<std::vector<int>> values = ParseTokens(text, kCounterCount);
    if (!values || values->size() < static_cast<std::size_t>(kCounterCount)) {
        return std::nullopt;
    }
    if (!std::ranges::all_of(*values, [](int counter) { return counter >= 0; })) {
        return std::nullopt;
    }
    int value = 2;
    for (const int counter : *values) {
        counters[value] = counter;
        value *= 2;
    }
    return counters;
}

}  // namespace core
