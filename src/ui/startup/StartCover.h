#pragma once
// The cover over the screen while the game's configuration loads: the game's name and a row of
// dots that pulse one after another while it is shown. Built by scene::BuildStartCover; shown
// and hidden by the GameConfigManager.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ui {

class StartCover final : public engine::Cloneable<StartCover> {
public:
    static constexpr float kPulseSeconds = 0.45f;
    static constexpr float kPulseScale = 1.5f;
    /// Each dot starts its pulse this much after the one before.
    static constexpr float kPulseStagger = 0.15f;

    std::vector<engine::Ref<engine::GameObject>> dots;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ui
