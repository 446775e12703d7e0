#pragma once
// The build-time application record, packaged as "Configs/AppConfig": identifiers,
// analytics keys and, per language, the address template of the remote configuration.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class Log;
class Resources;
}  // namespace engine

namespace config {

struct LocalizedConfig {
    std::string lang;       ///< "cn" or "en"
    std::string configURL;  ///< address template of the remote configuration document
    std::string logo;
    std::string iosLangName;
    std::string applicationName;
    std::string talkingDataKey;
};

struct KeyValuePair {
    std::string key;
    std::string value;
};

struct AppConfig {
    static constexpr const char* kResource = "Configs/AppConfig";

    std::string applicationID;
    std::string fakeApplicationID;
    std::string applicationName;
    std::string version;
    std::string buildNumber;
    std::vector<std::string> ads;
    std::vector<std::string> subAds;
    std::vector<std::string> libs;
    std::string target;
    bool showAdWhenAvailable = false;
    std::string adjustKey;
    std::string channelID = "default";
    std::vector<LocalizedConfig> localizedConfigs;
    std::string admobAppID;
    std::string facebookID;
    std::string appFlyersKey;
    std::string trackingIOKey;
    std::string appleAppID;
    std::string RangersAppLogId;
    std::string logo;
    std::string umengKey;
    std::vector<std::string> libraries;
    std::vector<std::string> needRemoveLib;
    std::string predefinedSymbols;
    std::string iosFrameworks;
    std::vector<KeyValuePair> iosInfoPlist;
    bool isRequestPermission = true;

    /// The record of this run, read from the packaged resource on first use (main thread).
    [[nodiscard]] static std::shared_ptr<const AppConfig> Instance(engine::Engine& engine);

    /// The packaged record; defaults (with a logged error) when the resource is missing or unreadable.
    [[nodiscard]] static std::shared_ptr<const AppConfig> Load(engine::Resources& resources,
                                                               engine::Log& log);

    /// "cn" for a Chinese system language (a name such as "ChineseTraditional" or a locale
    /// such as "zh_TW.UTF-8"), else "en".
    [[nodiscard]] static std::string lang(std::string_view systemLanguage);
    /// lang of this device's system language: the locale of the environment (LC_ALL,
    /// LC_MESSAGES, then LANG, the first one set).
    [[nodiscard]] static std::string lang();

    /// The first entry for langName, else the first entry; an empty record when there is none.
    [[nodiscard]] LocalizedConfig GetLocalizedConfig(std::string_view langName) const;
    /// The entry for this device's language.
    [[nodiscard]] LocalizedConfig GetLocalizedConfig() const { return GetLocalizedConfig(lang()); }

    /// fakeApplicationID when set, else the application's own identifier (applicationID).
    [[nodiscard]] std::string GetFakeOrRealApplicationID() const;
};

// Each applies the keys present in a JSON object; the others keep their defaults.
void FromJson(const nlohmann::json& object, LocalizedConfig& record);
void FromJson(const nlohmann::json& object, KeyValuePair& record);
void FromJson(const nlohmann::json& object, AppConfig& record);

}  // namespace config
