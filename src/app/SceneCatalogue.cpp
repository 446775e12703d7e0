#include "app/SceneCatalogue.h"

#include "classic/ClassicScene.h"
#include "engine/core/Engine.h"
#include "ui/ShellScene.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    ui::RegisterMainScene(engine);
    classic::RegisterClassicScene(engine);
}

}  // namespace app
