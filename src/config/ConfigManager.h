#pragma once
// Loads the game configuration document at start: the remote document, else the copy
// packaged with the game, retried until one of them is read; chooses the user's entry
// (bucket) and keeps its label; announces the result; and, while only the packaged copy
// is in use, keeps asking for the remote one. The record published for the whole game
// (GameConfigHelper) comes from the remote document; only a loader started without a
// remote-loaded callback publishes its first entry at once and stops there.
//
// Sections: settings and callbacks, the loading routine (StartLoad), one attempt
// (loadConfig), parsing a document (ParseConfig).
//
// Failures: a document that is not JSON or has no entry is treated like a failed request, so
// a bad remote answer falls back to the packaged copy and the remote document is asked for
// again. onConfigFailedEvent is told once per attempt that met an unreadable document or
// found none at all. A request has a 5 s limit and only a 2xx answer with a body counts; the
// log keeps the start of a failed answer only. The pause between attempts is counted in game
// time and in real time, whichever ends later; no wait blocks the frame loop.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/AppConfig.h"
#include "config/CallbackList.h"
#include "config/ConfigAddress.h"
#include "config/Deployment.h"
#include "config/GameConfigGroup.h"
#include "config/GameConfigHelper.h"
#include "config/IGameConfig.h"
#include "config/ThirdPartyConfigLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/util/Random.h"
#include "foundation/GameUtils.h"
#include "foundation/PersistentSingleton.h"

namespace config {

inline constexpr const char* kUserLabelKey = "userLabel";
inline constexpr const char* kPackagedGameConfig = "Configs/GameConfig/GameConfig";

template <class T>
class ConfigManager final
    : public engine::Cloneable<ConfigManager<T>, foundation::PersistentSingleton<ConfigManager<T>>> {
    static_assert(std::is_base_of_v<IGameConfig, T> && std::is_default_constructible_v<T>,
                  "a configuration record implements IGameConfig and starts with its defaults");

public:
    using Record = std::shared_ptr<const T>;

    static constexpr const char* TypeName() { return "ConfigManager"; }
    static constexpr int kRequestTimeoutMs = 5000;
    static constexpr float kRetrySeconds = 5;             ///< while no document at all could be read
    static constexpr float kRemoteRetrySeconds = 1;       ///< while the packaged copy is in use
    static constexpr std::size_t kLoggedBodyBytes = 200;  ///< of a failed answer

    // --- settings (before Init) ------------------------------------------------------
    /// The application version sent as "{0}"; by default the packaged application record's.
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }

    // --- callbacks ---------------------------------------------------------------------
    CallbackList<const Record&> OnConfigLoadedEvent;        ///< once, with the first entry obtained
    CallbackList<> onConfigFailedEvent;                     ///< at each failed attempt
    CallbackList<const Record&> onRemoteConfigLoadedEvent;  ///< when the remote entry is in place

    // --- state ---------------------------------------------------------------------------
    bool configLoaded = false;  ///< some document (remote or packaged) has been read
    bool remoteLoaded = false;  ///< the remote document has been read

    /// Stores the settings and callbacks and starts loading on host. Called once.
    void Init(engine::GameObject& host, std::string remoteURL,
              std::function<void(const Record&)> onConfigLoaded, std::function<void()> onConfigFailed,
              ThirdPartyConfigLoader* thirdPartyConfigLoader = nullptr,
              std::function<void(const Record&)> onRemoteConfigLoaded = {}) {
        if (started_) {
            Logger().Error("ConfigManager.Init: already started; the second call is ignored");
            return;
        }
        started_ = true;
        remoteURL_ = std::move(remoteURL);
        if (appVersion_.empty()) {
            appVersion_ = AppConfig::Instance(this->engine())->version;
        }
        configLoader_ = thirdPartyConfigLoader;
        OnConfigLoadedEvent.Add(std::move(onConfigLoaded));
        onConfigFailedEvent.Add(std::move(onConfigFailed));
        onRemoteConfigLoadedEvent.Add(std::move(onRemoteConfigLoaded));
        this->engine().routines().Start(host, StartLoad());
    }

    /// The running entry; while none is loaded, a fresh record of defaults on every call.
    [[nodiscard]] Record GetConfig() const { return config_ ? config_ : std::make_shared<const T>(); }

    /// The address of the next request (the time in it changes with every call).
    [[nodiscard]] std::string RequestUrl() const {
        return ConfigAddress::Format(Deployment::Get(this->engine()).Packaged(remoteURL_), appVersion_,
                                     foundation::GameUtils::CurrentTimeMillis(this->engine()));
    }

private:
    engine::Log& Logger() const { return this->engine().log(); }
    static const char* Bool(bool value) { return value ? "True" : "False"; }

    void TellFailed() {
        onConfigFailedEvent.Invoke([this](const std::string& what) { LogCallbackFailure(what); });
    }
    void LogCallbackFailure(const std::string& what) const {
        Logger().Error("ConfigManager: a configuration callback failed: " + what);
    }
    /// Publishes the running entry, then tells the remote-loaded callbacks.
    void Publish() {
        GameConfigHelper::SetGameConfig(this->engine(), config_);
        onRemoteConfigLoadedEvent.Invoke([this](const std::string& what) { LogCallbackFailure(what); },
                                         config_);
    }

    // --- the loading routine ------------------------------------------------------------
    engine::Routine StartLoad() {
        Logger().Info("Start Load Config!");
        while (!configLoaded) {
            co_await loadConfig(true);
            if (!configLoaded) {
                co_await RetryPause(kRetrySeconds);
            }
        }
        Logger().Info("Config Loaded!");
        if (config_) {
            OnConfigLoadedEvent.Invoke([this](const std::string& what) { LogCallbackFailure(what); },
                                       config_);
        }
        if (onRemoteConfigLoadedEvent.empty()) {
            // Nobody waits for the remote document: the entry in hand is the one published.
            if (!remoteLoaded) {
                Logger().Debug("Start Load Remote Config!");
                Logger().Info("Remote Config Loaded!");
            }
            Publish();
            co_return;
        }
        if (!remoteLoaded) {
            Logger().Debug("Start Load Remote Config!");
            while (!remoteLoaded) {
                co_await loadConfig(false);
                if (!remoteLoaded) {
                    co_await RetryPause(kRemoteRetrySeconds);
                }
            }
            Logger().Info("Remote Config Loaded!");
        }
        Publish();
    }

    /// The pause before another attempt: that much game time and that much real time, so that
    /// a headless run, whose frames outrun real time, does not ask a hundred times a second.
    engine::Routine RetryPause(float seconds) {
        const auto real =
            this->engine().http().After(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
        co_await engine::Wait(seconds);
        (void)co_await engine::WaitFor(real);
    }

    // --- one attempt ----------------------------------------------------------------------
    engine::Routine loadConfig(bool readLocal) {
        Logger().Debug(std::string("Load Config. ReadLocal=") + Bool(readLocal));
        const std::string url = RequestUrl();
        Logger().Debug("config url:" + url);
        const engine::HttpResponse answer =
            co_await engine::WaitFor(this->engine().http().Get(url, kRequestTimeoutMs));

        std::string error = answer.error;
        if (error.empty() && !answer.ok()) {
            error = "HTTP status " + std::to_string(answer.status);
        } else if (error.empty() && answer.body.empty()) {
            error = "empty answer";
        }
        bool unreadable = false;  // a document came that could not be read: told once, at the end
        if (error.empty()) {
            bool parsed = false;
            co_await ParseConfig(answer.body, parsed);
            if (parsed) {
                configLoaded = true;
                remoteLoaded = true;
                co_return;
            }
            unreadable = true;
            error = "unreadable remote document";
        } else {
            Logger().Debug("error:" + error);
            Logger().Debug("text:" + Excerpt(answer.body));
            // The first failure is the player's to know (the packaged copy serves); the retries
            // every second behind it are for a developer.
            Logger().Write(readLocal ? engine::LogLevel::Warning : engine::LogLevel::Debug,
                           error + ", readLocal:" + Bool(readLocal));
        }
        if (!readLocal) {
            if (unreadable) {
                TellFailed();
            }
            co_await engine::NextFrame();
            co_return;
        }

        const std::optional<std::string> local = this->engine().resources().LoadText(kPackagedGameConfig);
        if (!local || local->empty()) {
            Logger().Error("load config fail!" + error);
            configLoaded = false;
            TellFailed();
            co_await engine::NextFrame();
            co_return;
        }
        Logger().Info("use local gameconfig!");
        bool parsed = false;
        co_await ParseConfig(*local, parsed);
        configLoaded = parsed;
        if (unreadable || !parsed) {
            TellFailed();
        }
    }

    /// The start of an answer's body for the log, cut at a character boundary, with its size.
    static std::string Excerpt(const std::string& body) {
        if (body.size() <= kLoggedBodyBytes) {
            return body;
        }
        std::size_t cut = kLoggedBodyBytes;
        while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0U) == 0x80U) {
            --cut;  // not inside a UTF-8 sequence
        }
        return body.substr(0, cut) + "... (" + std::to_string(body.size()) + " bytes)";
    }

    // --- parsing a document -----------------------------------------------------------------
    // parsed is a member of the awaiting routine's frame, which outlives this nested one.
    engine::Routine ParseConfig(std::string text, bool& parsed) {
        std::string error;
        std::optional<GameConfigGroup<T>> group = GameConfigGroup<T>::Parse(text, error);
        if (!group) {
            Logger().Error("ConfigManager: cannot read the configuration document: " + error);
            co_return;
        }
        if (configLoader_ != nullptr && group->enableConfigLoader) {
            Logger().Info("Start load config from thirdparty config loader!");
            co_await configLoader_->loadConfig(text, group->configLoaderTimeout);
            const std::string replacement = configLoader_->getConfig();
            Logger().Info("Config load from thirdparty config loader:" + replacement);
            std::string replacementError;
            if (auto other = GameConfigGroup<T>::Parse(replacement, replacementError)) {
                group = std::move(other);
            } else {
                Logger().Error("ConfigManager: the external loader's document is not used: " +
                               replacementError);
            }
        }
        configGroup_ = std::move(*group);

        const std::string stored = foundation::GameUtils::GetUserLabel(this->engine());
        Logger().Debug("UserLabel:" + stored);
        engine::Random& random = this->engine().random();
        config_ = configGroup_.GetConfigByLabel(stored, [&random] { return random.Range(0, 100); });
        this->engine().prefs().SetString(kUserLabelKey, config_->getUserLabel());
        Logger().Debug("UserLabel:" + config_->getUserLabel());
        parsed = true;
        co_await engine::NextFrame();
    }

    std::string remoteURL_;
    std::string appVersion_;
    ThirdPartyConfigLoader* configLoader_ = nullptr;
    GameConfigGroup<T> configGroup_;
    Record config_;
    bool started_ = false;
};

}  // namespace config
