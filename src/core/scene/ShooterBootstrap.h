#pragma once
// Starts the shooter when no flow controller is in the scene: initialises the skin table, the
// progress store, the level table and the play controller in that order, shows the board and
// begins a game (the tutorial, or the start prompt).

#include "engine/core/Component.h"

namespace core {

class ShooterBootstrap : public engine::Cloneable<ShooterBootstrap> {
protected:
    void Start() override;
    /// Before every other behaviour of the scene.
    [[nodiscard]] int UpdateOrder() const override { return -100; }
};

}  // namespace core
