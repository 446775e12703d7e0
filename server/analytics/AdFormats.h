#pragma once
// The game's advert formats, the events that count each one (EventFacts.h), and the prices at
// which the operator estimates what their impressions earn (--ecpm).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/cash/Money.h"

namespace server {

enum class AdFormat { Rewarded, Interstitial, Banner, Splash };
inline constexpr std::size_t kAdFormats = 4;
inline constexpr std::array<AdFormat, kAdFormats> kAllAdFormats = {AdFormat::Rewarded, AdFormat::Interstitial,
                                                                   AdFormat::Banner, AdFormat::Splash};

/// The events of one format; an empty name where the game reports no such event (the splash
/// advert is shown by the host application, which reports nothing).
struct AdFormatEvents {
    const char* key;   ///< as --ecpm names it: "rewarded"
    const char* name;  ///< as the page names it: "Rewarded video"
    std::string_view impression, check, busyTimeout, loadError;
};

[[nodiscard]] const AdFormatEvents& EventsOf(AdFormat format);

/// What a thousand impressions of each format earn, in fen; 0: no price set.
using AdPrices = std::array<Fen, kAdFormats>;

/// "rewarded=12,interstitial=8.5,banner=0.4,splash=10" (yuan per thousand impressions, any of
/// the four, each at most once); nullopt and the reason for anything else.
[[nodiscard]] std::optional<AdPrices> ParseAdPrices(std::string_view text, std::string& error);

}  // namespace server
