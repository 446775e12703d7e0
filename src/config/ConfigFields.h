#pragma once
// The fields of each configuration record with their JSON keys, in declaration order. One list
// per record serves reading it (FromJson), checking a document before it is served
// (ConfigCheck.h) and the operator's form of a document:
//
//   config::VisitFields(entry, [](const char* key, auto& field) { ... });
//
// The visitor sees the record's own members (const when the record is), so the type of each
// field is the type the game reads.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "config/AdConfig.h"
#include "config/DefaultGameConfig.h"
#include "config/GameConfig.h"
#include "engine/util/Json.h"

namespace config {

/// R is the record T, const or not.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

template <RecordOf<TipPosition> R, class Visit>
void VisitFields(R& r, Visit&& visit) {
    visit("duvoPos", r.duvoPos);
    visit("tipPos", r.tipPos);
}

template <RecordOf<UrlGroup> R, class Visit>
void VisitFields(R& r, Visit&& visit) {
    visit("urls", r.urls);
}

template <RecordOf<AdConfig> R, class Visit>
void VisitFields(R& r, Visit&& visit) {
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

template <RecordOf<DefaultGameConfig> R, class Visit>
void VisitFields(R& r, Visit&& visit) {
    visit("userLabel", r.userLabel);
    visit("labelRatio", r.labelRatio);
    visit("adLoadInterval", r.adLoadInterval);
    visit("preloadAdBeforeShow", r.preloadAdBeforeShow);
    visit("preloadAdAfterClose", r.preloadAdAfterClose);
    visit("preloadBeforeCheck", r.preloadBeforeCheck);
    visit("openErrorReport", r.openErrorReport);
    visit("openDataTracker", r.openDataTracker);
    visit("openDataTrackerBase", r.openDataTrackerBase);
}

/// The base record's fields first, then the entry's own.
template <RecordOf<GameConfig> R, class Visit>
void VisitFields(R& r, Visit&& visit) {
    using Base = std::conditional_t<std::is_const_v<R>, const DefaultGameConfig, DefaultGameConfig>;
    VisitFields(static_cast<Base&>(r), visit);
    visit("adOn", r.adOn);
    visit("adConfigs", r.adConfigs);
    visit("debugOn", r.debugOn);
    visit("enableReenterAd", r.enableReenterAd);
    visit("preloadAdBeforeCheck", r.preloadAdBeforeCheck);
    visit("showAdBeforePlayLevel", r.showAdBeforePlayLevel);
    visit("enableTip", r.enableTip);
    visit("adUseTipControl", r.adUseTipControl);
    visit("tipURL", r.tipURL);
    visit("tipApiURL", r.tipApiURL);
    visit("tipChannel", r.tipChannel);
    visit("tipKey", r.tipKey);
    visit("tipPositions", r.tipPositions);
    visit("adLoadMaxTime", r.adLoadMaxTime);
    visit("tipCondition", r.tipCondition);
    visit("checkUpdate", r.checkUpdate);
    visit("updateUrl", r.updateUrl);
    visit("enableSplash", r.enableSplash);
    visit("splashAdID", r.splashAdID);
    visit("interstitialIntervalLevel", r.interstitialIntervalLevel);
    visit("OpenPassLevelRed", r.OpenPassLevelRed);
    visit("successRedPacketInterval", r.successRedPacketInterval);
    visit("failedRedPacketInterval", r.failedRedPacketInterval);
    visit("minCanShowRedNumber", r.minCanShowRedNumber);
    visit("minSwipeDist", r.minSwipeDist);
    visit("itemAppearTime", r.itemAppearTime);
    visit("minSwipSpeed", r.minSwipSpeed);
    visit("oneStepSpeed", r.oneStepSpeed);
    visit("twoStepSpeed", r.twoStepSpeed);
    visit("threeStepSpeed", r.threeStepSpeed);
    visit("mergeChangeSizeWaitDownTime", r.mergeChangeSizeWaitDownTime);
    visit("mergeChangeSizeDownTime", r.mergeChangeSizeDownTime);
    visit("openCashRed", r.openCashRed);
    visit("rateUsByPlayCount", r.rateUsByPlayCount);
    visit("rateUsByRedCount", r.rateUsByRedCount);
    visit("isReal2048", r.isReal2048);
    visit("autoEnter", r.autoEnter);
    visit("showGame", r.showGame);
    visit("showGameBtnText", r.showGameBtnText);
    visit("shooterMinCanShowRedNum", r.shooterMinCanShowRedNum);
    visit("continueCount", r.continueCount);
    visit("Urls", r.Urls);
    visit("getCashLimit", r.getCashLimit);
}

/// A record that has a field list here.
template <class T>
concept ConfigRecord = requires(T& r) {
    VisitFields(r, [](const char*, auto&) {});
};

template <class T>
constexpr bool kIsList = false;
template <class E, class A>
constexpr bool kIsList<std::vector<E, A>> = true;

/// A list of records (adConfigs, Urls, tipPositions), whose elements have fields of their own.
template <class T>
constexpr bool kIsRecordList = false;
template <ConfigRecord E, class A>
constexpr bool kIsRecordList<std::vector<E, A>> = true;

/// The type of a field as the game reads it: "bool", "int", "long", "float", "text", "list of
/// int", "list of text", "list of records".
template <class T>
[[nodiscard]] constexpr const char* FieldTypeName() {
    if constexpr (std::same_as<T, bool>) {
        return "bool";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::integral<T>) {
        return "int";
    } else if constexpr (std::floating_point<T>) {
        return "float";
    } else if constexpr (std::same_as<T, std::string>) {
        return "text";
    } else if constexpr (kIsRecordList<T>) {
        return "list of records";
    } else if constexpr (std::same_as<T, std::vector<std::string>>) {
        return "list of text";
    } else {
        static_assert(std::same_as<T, std::vector<int>>, "a field of a type the configuration does not use");
        return "list of int";
    }
}

/// What a value of the field's type must be, for the operator.
template <class T>
[[nodiscard]] std::string FieldExpectation() {
    if constexpr (std::same_as<T, bool>) {
        return "true or false";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "a whole number of 64 bits";
    } else if constexpr (std::integral<T>) {
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else if constexpr (std::floating_point<T>) {
        return "a number that fits a 32-bit float";
    } else if constexpr (std::same_as<T, std::string>) {
        return "a text";
    } else if constexpr (kIsRecordList<T>) {
        return "a list of objects";
    } else if constexpr (std::same_as<T, std::vector<std::string>>) {
        return "a list of texts";
    } else {
        return "a list of whole numbers";
    }
}

/// Applies the keys of a JSON object that fit their fields; the others keep their values.
template <ConfigRecord Record>
void ReadFields(const nlohmann::json& object, Record& record) {
    VisitFields(record, [&object](const char* key, auto& field) { engine::ReadField(object, key, field); });
}

}  // namespace config
