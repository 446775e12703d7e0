/*
 * Builds the request address by plain text work: WithBaseUrl swaps the host part of a template,
 * and Format fills in the placeholders.
 */
#include "config/ConfigAddress.h"

namespace config {

std::string ConfigAddress::Format(std::string_view urlTemplate, std::string_view version,
                                  std::int64_t millis) {
    const std::string time = std::to_string(millis);
    std::string out;
    out.reserve(urlTemplate.size() + version.size() + time.size());
    for (std::size_t i = 0; i < urlTemplate.size(); ++i) {
        // Near the end compare sees fewer than three characters, so it neither matches nor reads
        // past the text. Inserted text is not scanned again, so a version holding "{1}" stays as
        // it is.
        if (urlTemplate.compare(i, 3, "{0}") == 0) {
            out += version;
            i += 2;
        } else if (urlTemplate.compare(i, 3, "{1}") == 0) {
            out += time;
            i += 2;
        } else {
            out += urlTemplate[i];
        }
    }
    return out;
}

std::string ConfigAddress::WithBaseUrl(std::string_view urlTemplate, std::string_view base) {
    if (base.empty()) {
        return std::string(urlTemplate);
    }
    std::string_view rest;  // path and query after the host, without the leading '/'
    const std::size_t scheme = urlTemplate.find("://");
    if (scheme != std::string_view::npos) {
        // The search starts after "://", whose slashes would otherwise be taken for the start of
        // the path.
        const std::size_t end = urlTemplate.find_first_of("/?#", scheme + 3);
        if (end != std::string_view::npos) {
            // A '/' is dropped because the base supplies one below; a '?' or '#' is kept.
            rest = urlTemplate.substr(urlTemplate[end] == '/' ? end + 1 : end);
        }
    } else {
        rest = urlTemplate.starts_with('/') ? urlTemplate.substr(1) : urlTemplate;
    }
    std::string out(base);
    if (!out.ends_with('/')) {
        out += '/';
    }
    out += rest;
    return out;
}

}  // namespace config
