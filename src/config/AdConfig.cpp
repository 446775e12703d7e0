/*
 * Converts an advertising record to and from JSON through one shared field walk. Reading passes a
 * visitor that fills each field from its key; writing passes one that copies each field out under
 * the same key.
 */
#include "config/AdConfig.h"

#include "engine/util/Json.h"

namespace config {
namespace {

// One list of the fields serves reading and writing, so the two cannot drift apart.
template <class Record, class Visit>
void ForEachField(Record& r, Visit&& visit) {
    // A field left out of this list is neither read nor written, and the order here is the key
    // order ToJson produces.
    visit("adID", r.adID);
    visit("enableInterstitial", r.enableInterstitial);
    visit("enableReward", r.enableReward);
    visit("enableBanner", r.enableBanner);
    visit("enableNative", r.enableNative);
    visit("enableSplash", r.enableSplash);
    visit("enableReenterAd", r.enableReenterAd);
    visit("appID", r.appID);
    visit("rewardID", r.rewardID);
    visit("interstitialID", r.interstitialID);
    visit("bannerID", r.bannerID);
    visit("nativeID", r.nativeID);
    visit("splashID", r.splashID);
    visit("appKey", r.appKey);
    visit("testDevices", r.testDevices);
    visit("extraInfo", r.extraInfo);
    visit("debug", r.debug);
    visit("loadTimeout", r.loadTimeout);
    visit("enableErrorReport", r.enableErrorReport);
    visit("reportInterval", r.reportInterval);
}

}  // namespace

void FromJson(const nlohmann::json& object, AdConfig& record) {
    ForEachField(record, [&object](const char* key, auto& field) { engine::ReadField(object, key, field); });
}

nlohmann::ordered_json AdConfig::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Here *this is const, so Record is deduced as const AdConfig and the visitor can only read.
    ForEachField(*this, [&out](const char* key, const auto& field) { out[key] = field; });
    return out;
}

}  // namespace config
