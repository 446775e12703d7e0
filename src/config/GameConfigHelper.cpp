#include "config/GameConfigHelper.h"

namespace config {

std::shared_ptr<ConfigPublication> GameConfigHelper::Publication(engine::Engine& engine) {
    GameConfigHelper* helper = foundation::PersistentSingleton<GameConfigHelper>::Make(engine);
    // Only when the singleton cannot be created (logged): a publication nobody else sees.
    return helper != nullptr ? helper->publication_ : std::make_shared<ConfigPublication>();
}

}  // namespace config
