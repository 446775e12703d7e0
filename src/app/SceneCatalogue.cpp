/*
 * Registers the main scene and the classic scene, and ties the classic scene's hook to the
 * configuration manager.
 */
#include "app/SceneCatalogue.h"

#include <utility>

#include "classic/ClassicScene.h"
#include "engine/core/Engine.h"
#include "ui/ShellScene.h"
#include "ui/startup/GameConfigManager.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    ui::RegisterMainScene(engine);
    classic::ClassicHooks hooks;
    hooks.onEnterReal2048 = [e = &engine] {
        // Looked up when the hook fires, because no manager need exist at registration.
        if (ui::GameConfigManager* manager = ui::GameConfigManager::Running(*e)) {
            manager->onEnterReal2048();
        }
    };
    classic::RegisterClassicScene(engine, std::move(hooks));
}

}  // namespace app
