#pragma once
// The address of the remote configuration document, from the template of the build's
// application record: "{0}" is the application version, "{1}" the time in milliseconds
// since 1970, so every request asks for a fresh copy. The host is a setting: a base
// address given at start (the --server option) replaces the template's own.

#include <cstdint>
#include <string>
#include <string_view>

namespace config {

struct ConfigAddress {
    /// Replaces every "{0}" and "{1}"; nothing else in the template is touched.
    [[nodiscard]] static std::string Format(std::string_view urlTemplate, std::string_view version,
                                            std::int64_t millis);

    /// The template with its scheme and host ("http://127.0.0.1:8787/") replaced by base;
    /// the template's path and query are kept. An empty base leaves the template as it is.
    [[nodiscard]] static std::string WithBaseUrl(std::string_view urlTemplate, std::string_view base);
};

}  // namespace config
