#include "config/RunningConfig.h"

#include <optional>
#include <string>

#include "config/ConfigManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigGroup.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "foundation/Singleton.h"

namespace config {

namespace {
/// The packaged copy read before the loader has one, once per engine context.
struct PackagedConfig : foundation::Singleton<PackagedConfig> {
    bool read = false;
    // Stays null when the text is missing or unreadable.
    std::shared_ptr<const GameConfig> config;
};

std::shared_ptr<const GameConfig> ReadPackaged(engine::Engine& engine) {
    PackagedConfig& packaged = PackagedConfig::Make(engine);
    if (!packaged.read) {
        packaged.read = true;
        std::string error = "the resource is missing";
        const std::optional<std::string> text = engine.resources().LoadText(kPackagedGameConfig);
        const auto group = text ? GameConfigGroup<GameConfig>::Parse(*text, error) : std::nullopt;
        if (group) {
            packaged.config =
                group->GetConfigByLabel(engine.prefs().GetString(kUserLabelKey), [] { return 0; });
        } else {
            engine.log().Warning("No packaged game configuration: " + error);
        }
    }
    return packaged.config;
}
}  // namespace

std::shared_ptr<const GameConfig> RunningConfig(engine::Engine& engine) {
    if (auto published = GameConfigHelper::GetRemoteConfig<GameConfig>(engine)) {
        return published;
    }
    if (const auto* manager = ConfigManager<GameConfig>::Registered(engine);
        manager != nullptr && manager->configLoaded) {
        return manager->GetConfig();
    }
    if (auto packaged = ReadPackaged(engine)) {
        return packaged;
    }
    static const auto defaults = std::make_shared<const GameConfig>();
    return defaults;
}

}  // namespace config
