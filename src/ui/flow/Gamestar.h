#pragma once
// The start control of a start scene: opens the classic scene when the configuration makes the
// classic mode the real game, otherwise the shooter scene.

#include "engine/core/Component.h"

namespace ui {

class Gamestar : public engine::Cloneable<Gamestar> {
public:
    void StartGame();
};

}  // namespace ui
