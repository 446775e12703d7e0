/*
 * Leaves the registration to the mode list it is given.
 */
#include "app/SceneCatalogue.h"

namespace app {

void RegisterScenes(engine::Engine& engine, const foundation::GameModes& modes) {
    modes.RegisterScenes(engine);
}

}  // namespace app
