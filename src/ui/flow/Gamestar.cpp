/*
 * Picks the scene from the isReal2048 flag, which is read from the running configuration at the
 * moment of the call and not kept here.
 */
#include "ui/flow/Gamestar.h"

#include "classic/ClassicScene.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"

namespace ui {

void Gamestar::StartGame() {
    engine().LoadScene(config::RunningConfig(engine())->isReal2048 ? classic::kSceneName
                                                                   : core::kShooterSceneName);
}

}  // namespace ui
