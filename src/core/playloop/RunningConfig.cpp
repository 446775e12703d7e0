/*
 * Picks the configuration record the shooter reads: the published remote one when the helper
 * returns it, otherwise one shared default record.
 */
#include "core/playloop/RunningConfig.h"

#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"

namespace core {

std::shared_ptr<const config::GameConfig> RunningConfig(engine::Engine& engine) {
    // The helper is asked on every call, so a record published later replaces the defaults without
    // a restart.
    if (auto published = config::GameConfigHelper::GetRemoteConfig<config::GameConfig>(engine)) {
        return published;
    }
    // Built on the first call that needs it and then shared, so callers falling back get the same
    // object.
    static const auto defaults = std::make_shared<const config::GameConfig>();
    return defaults;
}

}  // namespace core
