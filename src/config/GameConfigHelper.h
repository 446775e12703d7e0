#pragma once
// The published game configuration: set once the remote document has been parsed, null
// before (so trackers and the error reporter stay silent on the packaged copy).
//
// GameConfigHelper::Instance(engine) is the published record (main thread). Code on other
// threads takes Publication(engine) once on the main thread and reads it from anywhere.

#include <memory>
#include <mutex>

#include "config/IGameConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/PersistentSingleton.h"

namespace config {

template <class T>
class ConfigManager;

/// The published record, safe to read and replace from any thread.
class ConfigPublication {
public:
    void Set(std::shared_ptr<const IGameConfig> config) {
        std::lock_guard lock(mutex_);
        config_ = std::move(config);
    }
    [[nodiscard]] std::shared_ptr<const IGameConfig> Get() const {
        std::lock_guard lock(mutex_);
        return config_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const IGameConfig> config_;
};

class GameConfigHelper final
    : public engine::Cloneable<GameConfigHelper, foundation::PersistentSingleton<GameConfigHelper>> {
public:
    static constexpr const char* TypeName() { return "GameConfigHelper"; }

    /// The published configuration; null until the remote document has been parsed.
    /// (This hides the singleton accessor: in the game, "Instance" is the configuration.)
    [[nodiscard]] static std::shared_ptr<const IGameConfig> Instance(engine::Engine& engine) {
        return Publication(engine)->Get();
    }
    static void SetGameConfig(engine::Engine& engine, std::shared_ptr<const IGameConfig> gameConfig) {
        Publication(engine)->Set(std::move(gameConfig));
    }
    [[nodiscard]] static bool IsRemoteConfigLoaded(engine::Engine& engine) {
        return Instance(engine) != nullptr;
    }

    /// The published configuration as T; null when none is published, and null with a
    /// logged error when the published one is of another type.
    template <class T>
    [[nodiscard]] static std::shared_ptr<const T> GetRemoteConfig(engine::Engine& engine) {
        const std::shared_ptr<const IGameConfig> published = Instance(engine);
        if (!published) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<const T>(published);
        if (!typed) {
            engine.log().Error(
                std::string("GameConfigHelper.GetRemoteConfig: the published configuration is not a ") +
                foundation::TypeNameOf<T>());
        }
        return typed;
    }

    /// The loader's running entry of type T (defaults while none is loaded); include
    /// config/ConfigManager.h to use it.
    template <class T>
    [[nodiscard]] static std::shared_ptr<const T> GetConfig(engine::Engine& engine) {
        const ConfigManager<T>* manager = ConfigManager<T>::Registered(engine);
        return manager != nullptr ? manager->GetConfig() : std::make_shared<const T>();
    }

    /// The shared publication, for readers on other threads; never null.
    [[nodiscard]] static std::shared_ptr<ConfigPublication> Publication(engine::Engine& engine);

private:
    std::shared_ptr<ConfigPublication> publication_ = std::make_shared<ConfigPublication>();
};

}  // namespace config
