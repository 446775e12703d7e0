/*
 * Prepares the advert manager and analytics, then starts the configuration loader, whose callbacks
 * do the rest. Once a configuration is in place, the red packets are set up and then the adverts.
 * A missing loader ends the startup, while a missing advert or analytics manager only skips its
 * own part.
 */
#include "app/ConfigStartup.h"

#include <cstdlib>

#include "ads/AdManager.h"
#include "ads/ReenterAd.h"
#include "app/RedPacketStartup.h"
#include "config/AppConfig.h"
#include "config/ConfigManager.h"
#include "config/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "redpacket/RedListener.h"
#include "tracking/DataTrackingManager.h"

namespace app {

namespace {
// Returns the first variable that is set and not empty, LC_ALL taking precedence as is usual for
// locales. With LC_ALL empty, LC_MESSAGES unset and LANG de_DE.UTF-8, the result is de_DE.UTF-8,
// encoding included. With none set it is an empty string.
std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

/// The first configuration in place: the banner, the splash on return to the foreground when the
/// configuration wants it, and the advertising networks it names.
void StartAdvertising(engine::Engine& engine, const std::shared_ptr<const config::GameConfig>& config) {
    ads::AdManager* manager = ads::AdManager::Instance(engine);
    if (manager == nullptr) {
        engine.log().Error("The ad manager could not be created; the game runs without adverts");
        return;
    }
    manager->showBannerAd();
    if (config->enableReenterAd) {
        (void)ads::ReenterAd::Instance(engine);
    }
    manager->InitAd(config->adConfigs, config);
}
}  // namespace

void StartConfiguration(engine::Engine& engine, const std::string& serverBaseUrl) {
    using Manager = config::ConfigManager<config::GameConfig>;
    Manager* manager = Manager::Instance(engine);
    // Returning here also skips the early advert work and the analytics, and no adverts start,
    // since StartAdvertising is reached only through the loader's callback.
    if (manager == nullptr) {
        engine.log().Error("The configuration loader could not be created; the game runs on its defaults");
        return;
    }
    if (!serverBaseUrl.empty()) {
        // Must come before Init, which is given the address to load.
        manager->SetBaseUrl(serverBaseUrl);
    }
    if (ads::AdManager* ads = ads::AdManager::Instance(engine)) {
        ads->PreProcess();
    }
    const auto appConfig = config::AppConfig::Instance(engine);
    const std::string lang = config::AppConfig::lang(SystemLanguage());
    const std::string url = appConfig->GetLocalizedConfig(lang).configURL;
    // Interim, until the game's configuration manager starts the analytics and sends this event.
    if (auto* analytics = tracking::DataTrackingManager::Instance(engine)) {
        analytics->Init(appConfig, lang);
    }
    tracking::DataTrackingManager::trackEvent(engine, "LoadConfig_Start");
    engine::GameObject& host = engine.CreateObject("ConfigLoading");
    // Loading can outlast the first scene, so the host with its listener has to survive a scene
    // change.
    engine.DontDestroyOnLoad(host);
    // Held as a Ref and tested in the callback, because the component may be gone by the time a
    // configuration arrives.
    const engine::Ref<redpacket::RedListener> listener = &host.AddComponent<redpacket::RedListener>();
    engine::Engine* e = &engine;
    // The first callback does the setup and the second reports a failed attempt. The last one only
    // logs that the remote document is in use, so red packets and adverts are not started again
    // from there.
    manager->Init(
        host, url,
        [e, listener](const Manager::Record& record) {
            const bool remote = Manager::Instance(*e) != nullptr && Manager::Instance(*e)->remoteLoaded;
            e->log().Info(remote ? "Game configuration in use: the remote document"
                                 : "Game configuration in use: the packaged copy");
            if (record && listener) {
                StartRedPackets(*e, *record, *listener.Get());
            }
            StartAdvertising(*e, record);
        },
        [e] { e->log().Warning("Game configuration: an attempt to load failed; retrying"); }, nullptr,
        [e](const Manager::Record&) { e->log().Info("Game configuration in use: the remote document"); });
}

}  // namespace app
