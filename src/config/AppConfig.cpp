/*
 * Loads the application record from a packaged JSON resource, shares one copy for the run, and
 * picks the entry for a language. Instance asks a persistent store for the record and calls Load
 * when the store holds none. The lang functions reduce a system language to "cn" or "en", and
 * GetLocalizedConfig compares that code with the lang of each entry.
 */
#include "config/AppConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "foundation/PersistentSingleton.h"

namespace config {

// The quoted keys are the file format: renaming a member leaves existing JSON readable, while
// changing a key does not.
void FromJson(const nlohmann::json& object, LocalizedConfig& record) {
    engine::ReadField(object, "lang", record.lang);
    engine::ReadField(object, "configURL", record.configURL);
    engine::ReadField(object, "logo", record.logo);
    engine::ReadField(object, "iosLangName", record.iosLangName);
    engine::ReadField(object, "applicationName", record.applicationName);
    engine::ReadField(object, "talkingDataKey", record.talkingDataKey);
}

void FromJson(const nlohmann::json& object, KeyValuePair& record) {
    engine::ReadField(object, "key", record.key);
    engine::ReadField(object, "value", record.value);
}

// A field added to AppConfig needs its own line here, otherwise it keeps its default whatever the
// JSON says.
void FromJson(const nlohmann::json& object, AppConfig& record) {
    engine::ReadField(object, "applicationID", record.applicationID);
    engine::ReadField(object, "fakeApplicationID", record.fakeApplicationID);
    engine::ReadField(object, "applicationName", record.applicationName);
    engine::ReadField(object, "version", record.version);
    engine::ReadField(object, "buildNumber", record.buildNumber);
    engine::ReadField(object, "ads", record.ads);
    engine::ReadField(object, "subAds", record.subAds);
    engine::ReadField(object, "libs", record.libs);
    engine::ReadField(object, "target", record.target);
    engine::ReadField(object, "showAdWhenAvailable", record.showAdWhenAvailable);
    engine::ReadField(object, "adjustKey", record.adjustKey);
    engine::ReadField(object, "channelID", record.channelID);
    engine::ReadField(object, "localizedConfigs", record.localizedConfigs);
    engine::ReadField(object, "admobAppID", record.admobAppID);
    engine::ReadField(object, "facebookID", record.facebookID);
    engine::ReadField(object, "appFlyersKey", record.appFlyersKey);
    engine::ReadField(object, "trackingIOKey", record.trackingIOKey);
    engine::ReadField(object, "appleAppID", record.appleAppID);
    engine::ReadField(object, "RangersAppLogId", record.RangersAppLogId);
    engine::ReadField(object, "logo", record.logo);
    engine::ReadField(object, "umengKey", record.umengKey);
    engine::ReadField(object, "libraries", record.libraries);
    engine::ReadField(object, "needRemoveLib", record.needRemoveLib);
    engine::ReadField(object, "predefinedSymbols", record.predefinedSymbols);
    engine::ReadField(object, "iosFrameworks", record.iosFrameworks);
    engine::ReadField(object, "iosInfoPlist", record.iosInfoPlist);
    engine::ReadField(object, "isRequestPermission", record.isRequestPermission);
}

namespace {

// Keeps the record for the run, so that every reader sees the same object.
class AppConfigStore final
    : public engine::Cloneable<AppConfigStore, foundation::PersistentSingleton<AppConfigStore>> {
public:
    static constexpr const char* TypeName() { return "AppConfig"; }
    std::shared_ptr<const AppConfig> record;
};

}  // namespace

std::shared_ptr<const AppConfig> AppConfig::Instance(engine::Engine& engine) {
    AppConfigStore* store = foundation::PersistentSingleton<AppConfigStore>::Make(engine);
    // Without a store the record is loaded for this call and not kept, so two such calls read the
    // resource twice and return different objects.
    if (store == nullptr) {
        return Load(engine.resources(), engine.log());
    }
    // Load never returns null, so this runs once per store. A failed load is kept as well: the
    // error is logged once and the defaults stay for the rest of the run.
    if (!store->record) {
        store->record = Load(engine.resources(), engine.log());
    }
    return store->record;
}

std::shared_ptr<const AppConfig> AppConfig::Load(engine::Resources& resources, engine::Log& log) {
    auto record = std::make_shared<AppConfig>();
    const std::optional<nlohmann::json> document = resources.LoadJson(kResource);
    // The missing document is tested first, so an empty optional is never dereferenced. Either
    // failure is logged and the record is still returned, which spares callers a null check.
    if (!document || !engine::ReadRecord(*document, *record)) {
        log.Error(std::string("AppConfig: cannot read the packaged resource ") + kResource +
                  "; using defaults");
    }
    return record;
}

std::string AppConfig::lang(std::string_view systemLanguage) {
    std::string lower(systemLanguage);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Full names must match exactly, while locale codes need "zh" alone or followed by a
    // separator. "zh_TW.UTF-8" becomes "zh_tw.utf-8", matches "zh_" and gives "cn"; a word such as
    // "zhuang" matches nothing and gives "en".
    const bool chinese = lower == "chinese" || lower == "chinesesimplified" ||
                         lower == "chinesetraditional" || lower == "zh" || lower.starts_with("zh_") ||
                         lower.starts_with("zh-") || lower.starts_with("zh.");
    return chinese ? "cn" : "en";
}

std::string AppConfig::lang() {
    // The first variable with text decides alone: LC_ALL "en_US" gives "en" even when LANG is
    // "zh_CN". One that is set but empty is passed over like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return lang(value);
        }
    }
    return lang("");
}

// Entry order matters twice: the first of two entries with the same lang wins, and the first entry
// also serves languages that have none. With entries "en" and "cn", asking for "fr" returns the
// "en" entry. The caller gets a copy, so changing it leaves the shared record alone.
LocalizedConfig AppConfig::GetLocalizedConfig(std::string_view langName) const {
    for (const LocalizedConfig& entry : localizedConfigs) {
        if (entry.lang == langName) {
            return entry;
        }
    }
    // The empty list is tested first because front() on an empty vector is undefined.
    return localizedConfigs.empty() ? LocalizedConfig{} : localizedConfigs.front();
}

std::string AppConfig::GetFakeOrRealApplicationID() const {
    return fakeApplicationID.empty() ? applicationID : fakeApplicationID;
}

}  // namespace config
