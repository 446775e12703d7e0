/*
 * Fills an address template in one left-to-right pass, so inserted text is not searched for
 * placeholders again.
 */
#include "config/ConfigAddress.h"

namespace config {

std::string ConfigAddress::Format(std::string_view urlTemplate, std::string_view version,
                                  std::int64_t millis) {
    const std::string time = std::to_string(millis);
    std::string out;
    out.reserve(urlTemplate.size() + version.size() + time.size());
    for (std::size_t i = 0; i < urlTemplate.size(); ++i) {
        if (urlTemplate.compare(i, 3, "{0}") == 0) {
            out += version;
            // The loop's own ++i takes the third character, so "{0}" is passed over whole.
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

}  // namespace config
