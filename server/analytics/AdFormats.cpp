/*
 * Holds the table of advert formats and reads the operator's price list against it. Both the table
 * and the parsed prices are indexed by the numeric value of AdFormat, so a format has the same
 * position in each.
 */
#include "server/analytics/AdFormats.h"

#include "server/analytics/EventFacts.h"

namespace server {

namespace {

// The rows must keep the order of AdFormat, since EventsOf uses the enum value as the index.
constexpr AdFormatEvents kFormats[kAdFormats] = {
    {"rewarded", "Rewarded video", events::kRewardShow, events::kCanShowReward, events::kRewardBusyTimeout,
     events::kRewardError},
    {"interstitial", "Interstitial", events::kInterstitialShow, events::kCanShowInterstitial,
     events::kInterstitialBusyTimeout, events::kInterstitialError},
    {"banner", "Banner", events::kBannerShow, {}, {}, {}},
    {"splash", "Splash", {}, {}, {}, {}},
};

}  // namespace

const AdFormatEvents& EventsOf(AdFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

std::optional<AdPrices> ParseAdPrices(std::string_view text, std::string& error) {
    AdPrices prices{};
    // Tracks which formats were named, because a price of 0 cannot be told from one not set. Empty
    // text gives all zeros.
    std::array<bool, kAdFormats> given{};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        std::size_t format = kAdFormats;
        for (std::size_t f = 0; f < kAdFormats; ++f) {
            if (key == kFormats[f].key) {
                format = f;
            }
        }
        // The missing "=" is tested apart from the key, since a bare "banner" matches a key. It
        // must be caught before the substr below, where npos + 1 wraps to 0 and would take the
        // whole item as the price.
        if (format == kAdFormats || equals == std::string_view::npos) {
            error =
                "'" + std::string(item) + "' is not FORMAT=YUAN (rewarded, interstitial, banner or splash)";
            return std::nullopt;
        }
        const std::optional<Fen> fen = ParseYuanText(item.substr(equals + 1));
        if (!fen || given[format]) {
            error = "'" + std::string(item) + "' needs yuan with at most two decimals, once per format";
            return std::nullopt;
        }
        given[format] = true;
        prices[format] = *fen;
    }
    return prices;
}

}  // namespace server
