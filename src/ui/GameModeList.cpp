/*
 * Builds the list of modes once and links the classic mode to the configuration manager through a
 * hook.
 */
#include "ui/GameModeList.h"

#include "classic/ClassicMode.h"
#include "ui/ShooterMode.h"
#include "ui/startup/GameConfigManager.h"

namespace ui {

namespace {

foundation::GameModes MakeList() {
    classic::ClassicHooks classicHooks;
    // Entering the classic mode takes the configuration manager's loading cover away.
    classicHooks.onEnterReal2048 = [](engine::Engine& engine) {
        // Without a running manager, entering the mode does nothing here.
        if (GameConfigManager* manager = GameConfigManager::Running(engine)) {
            manager->onEnterReal2048();
        }
    };
    foundation::GameModes modes;
    modes.Add(ShooterMode());
    modes.Add(classic::ClassicMode(std::move(classicHooks)));
    return modes;
}

}  // namespace

const foundation::GameModes& GameModeList() {
    // Later calls return this same object, so references to it stay valid between calls.
    static const foundation::GameModes modes = MakeList();
    return modes;
}

}  // namespace ui
