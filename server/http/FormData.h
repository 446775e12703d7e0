#pragma once
// The fields of a submitted form or a query string (application/x-www-form-urlencoded): names and
// values percent-decoded, "+" as a space, in the order they came. A name may come more than once
// (a check box after its hidden "false"): the last one counts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class FormData {
public:
    /// Nullopt when an escape is malformed or a name or value is not UTF-8 without NUL.
    [[nodiscard]] static std::optional<FormData> Parse(std::string_view encoded);

    /// The last value of the name, none when it did not come.
    [[nodiscard]] std::optional<std::string> Get(std::string_view name) const;
    /// The last value of the name, or `fallback`.
    [[nodiscard]] std::string Value(std::string_view name, std::string_view fallback = {}) const;
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

/// Percent-encodes a text for a query string or a form.
[[nodiscard]] std::string FormEncode(std::string_view text);

}  // namespace server
