#pragma once
// Composite formatting of game texts: "{0}", "{1}", … take the arguments in order,
// "{0:N0}" writes a number rounded to a whole one with "," between thousands, "{{" and "}}"
// write single braces. Everything else, including a placeholder without an argument, stays
// as written, and argument texts are copied verbatim (they are never read as patterns).

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // NOLINT: implicit on purpose, so that Format(…, 3, "x") reads naturally
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<long long>(value);
        } else {
            value_ = static_cast<unsigned long long>(value);
        }
    }
    FormatArg(bool value) : value_(std::string_view(value ? "True" : "False")) {}   // NOLINT
    FormatArg(char value) : value_(std::string(1, value)) {}                        // NOLINT
    FormatArg(float value) : value_(value) {}                                       // NOLINT
    FormatArg(double value) : value_(value) {}                                      // NOLINT
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}  // NOLINT
    FormatArg(std::string_view value) : value_(value) {}                            // NOLINT
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}        // NOLINT

    /// Appends the argument as "{n}" writes it or, with grouped, as "{n:N0}" does
    /// (a text argument is written as it is either way).
    void AppendTo(std::string& out, bool grouped) const;

private:
    // Texts are viewed, not copied: an argument lives only for the Format call it is part of.
    std::variant<long long, unsigned long long, float, double, std::string_view, std::string> value_;
};

/// Formats with a run-time list of arguments.
[[nodiscard]] std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
[[nodiscard]] std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(pattern, list);
    }
}

/// A whole number with "," between groups of three digits: -1234567 → "-1,234,567".
[[nodiscard]] std::string GroupThousands(long long value);

}  // namespace engine
