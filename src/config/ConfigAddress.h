#pragma once
// The address of the remote configuration document, from the template of the build's
// application record: "{0}" is the application version, "{1}" the time in milliseconds
// since 1970, so every request asks for a fresh copy. The template is a path on the
// deployment's server (config::Deployment).

#include <cstdint>
#include <string>
#include <string_view>

namespace config {

struct ConfigAddress {
    /// Replaces every "{0}" and "{1}"; nothing else in the template is touched.
    [[nodiscard]] static std::string Format(std::string_view urlTemplate, std::string_view version,
                                            std::int64_t millis);
};

}  // namespace config
