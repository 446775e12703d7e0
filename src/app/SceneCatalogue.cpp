#include "app/SceneCatalogue.h"

#include "classic/ClassicScene.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    // Until the shooter scene is in, "main" is an empty stage.
    engine.RegisterScene(kFirstScene, [](engine::Engine&, engine::Scene&) {});
    classic::RegisterClassicScene(engine);
}

}  // namespace app
