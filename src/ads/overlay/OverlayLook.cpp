/*
 * Reads the packaged JSON over the defaults of OverlayLook, field by field, so a partial document
 * changes only what it names. Load returns a complete look even when the document cannot be used,
 * and the overlay needs no error path.
 */
#include "ads/overlay/OverlayLook.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace ads {

namespace {

// Takes a colour only from exactly four channels, in the order of engine::Color's own values. A
// list of three, or a missing key that leaves channels empty, keeps the default.
void ReadColour(const nlohmann::json& document, const char* key, engine::Color& colour) {
    std::vector<float> channels;
    engine::ReadField(document, key, channels);
    if (channels.size() == 4) {
        colour = {channels[0], channels[1], channels[2], channels[3]};
    }
}

}  // namespace

OverlayLook OverlayLook::Load(engine::Resources& resources, engine::Log& log) {
    OverlayLook look;
    const auto document = resources.LoadJson(kResource);
    // A document that is not an object has no keys to look up, so it is treated like a missing
    // one.
    if (!document || !document->is_object()) {
        log.Warning(std::string("test advert look \"") + kResource + "\" missing: plain adverts");
        return look;
    }
    // Texts that AdOverlay passes to Format, such as closeCountdown, need {0} where the value is
    // to appear.
    const auto text = [&](const char* key, std::string& field) { engine::ReadField(*document, key, field); };
    text("badge", look.badge);
    text("note", look.note);
    text("placement", look.placement);
    text("rewardedTitle", look.rewardedTitle);
    text("interstitialTitle", look.interstitialTitle);
    text("splashTitle", look.splashTitle);
    text("splashNote", look.splashNote);
    text("rewardCountdown", look.rewardCountdown);
    text("rewardEarned", look.rewardEarned);
    text("closeCountdown", look.closeCountdown);
    text("skipCountdown", look.skipCountdown);
    text("close", look.close);
    text("skip", look.skip);
    text("bannerText", look.bannerText);
    text("nativeTitle", look.nativeTitle);
    text("nativePosition", look.nativePosition);
    ReadColour(*document, "coverColour", look.coverColour);
    ReadColour(*document, "rewardedColour", look.rewardedColour);
    ReadColour(*document, "interstitialColour", look.interstitialColour);
    ReadColour(*document, "splashColour", look.splashColour);
    ReadColour(*document, "bannerColour", look.bannerColour);
    ReadColour(*document, "nativeColour", look.nativeColour);
    ReadColour(*document, "lightText", look.lightText);
    ReadColour(*document, "darkText", look.darkText);
    ReadColour(*document, "buttonColour", look.buttonColour);
    return look;
}

}  // namespace ads
