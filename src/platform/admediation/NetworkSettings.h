#pragma once
// What the local ad network is set to: how often and how fast loads fill, and how long its
// test adverts run. The same settings and seed give the same fills.

#include <cstdint>
#include <optional>
#include <string>

namespace platform_admediation {

struct NetworkSettings {
    int fillPercent = 100;                ///< chance that a load fills, 0..100
    double latencySeconds = 0.5;          ///< from a load request to its answer
    double rewardSeconds = 5;             ///< a rewarded video's countdown to the reward
    double interstitialCloseSeconds = 2;  ///< an interstitial can be closed after this
    double splashSkipSeconds = 3;         ///< a splash offers its skip control after this
    double splashSeconds = 5;             ///< a splash closes by itself after this
    /// A full-screen advert ignores presses (taps on it, its close control) this long after it
    /// shows: the second click of a double click on the control that opened it is no click on it.
    double pressGuardSeconds = 0.3;
    std::uint64_t seed = 1;  ///< of the fill draws
};

/// Why the settings cannot be used (a percentage outside 0..100, a negative, endless or
/// unreadable time, a splash ending before its skip control); none when they can.
[[nodiscard]] std::optional<std::string> CheckSettings(const NetworkSettings& settings);

/// Seconds as whole milliseconds (settings are checked first, so the value fits).
[[nodiscard]] std::int64_t ToMillis(double seconds);

}  // namespace platform_admediation
