#include "app/SceneCatalogue.h"

#include "classic/ClassicScene.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "ui/ShellScene.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    // The shooter's play screen with the shell's screens drawn above it.
    engine.RegisterScene(kFirstScene, [](engine::Engine& e, engine::Scene& scene) {
        core::BuildShooterScene(e);
        ui::BuildShell(e, scene);
    });
    classic::RegisterClassicScene(engine);
}

}  // namespace app
