#pragma once
// Screen measures as whole pixels: the fraction dropped, anything unreadable or beyond any
// screen held at a bound, so the conversion to an integer is always defined.

#include <cmath>

namespace ads {

inline constexpr double kMaxPixels = 1e7;

/// The integer part (towards zero), within ±kMaxPixels; 0 for a value that is not a number.
[[nodiscard]] inline int TruncatedPixels(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::fmax(-kMaxPixels, std::fmin(kMaxPixels, value))));
}

/// The largest whole pixel not above the value, within the same bounds.
[[nodiscard]] inline int FlooredPixels(double value) {
    return TruncatedPixels(std::floor(value));
}

}  // namespace ads
