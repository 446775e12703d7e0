/*
 * Checks settings before they are used and turns their seconds into the clock's milliseconds. The
 * checks stop at the first problem and return it as text, and the limit they set on times keeps
 * the later conversion within range.
 */
#include "platform/admediation/NetworkSettings.h"

#include <cmath>

namespace platform_admediation {

namespace {
// A day: longer than any advert or answer the network simulates.
constexpr double kLongestSeconds = 86400;

bool UsableSeconds(double seconds) {
    // Infinity and NaN are refused here, since neither has a usable millisecond value.
    return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestSeconds;
}
}  // namespace

std::optional<std::string> CheckSettings(const NetworkSettings& settings) {
    if (settings.fillPercent < 0 || settings.fillPercent > 100) {
        return "fill must be a percentage from 0 to 100, not " + std::to_string(settings.fillPercent);
    }
    const struct {
        const char* name;
        double seconds;
    } times[] = {{"latency", settings.latencySeconds},
                 {"reward countdown", settings.rewardSeconds},
                 {"interstitial close delay", settings.interstitialCloseSeconds},
                 {"splash skip delay", settings.splashSkipSeconds},
                 {"splash length", settings.splashSeconds},
                 {"press guard", settings.pressGuardSeconds}};
    for (const auto& time : times) {
        if (!UsableSeconds(time.seconds)) {
            return std::string(time.name) + " must be from 0 to 86400 seconds";
        }
    }
    // Equal times pass: a skip delay and a length of 3 seconds are accepted.
    if (settings.splashSeconds < settings.splashSkipSeconds) {
        return "a splash must last at least until its skip control shows";
    }
    return std::nullopt;
}

std::int64_t ToMillis(double seconds) {
    // Rounds to the nearest millisecond, so 0.3 gives 300 even if the product lands just below it.
    // The longest accepted time gives 86400000.
    return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

}  // namespace platform_admediation
