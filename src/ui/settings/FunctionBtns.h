#pragma once
// The further settings of the fold-out: the vibration switch (its icon shows the stored
// setting) and the language switch between Chinese and English.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace engine {
class Engine;
}

namespace ui {

class FunctionBtns : public engine::Cloneable<FunctionBtns> {
public:
    engine::Ref<engine::Image> m_ShakeIcon;
    /// Picture names of the two states, looked up in the skin in use.
    std::string m_ShakeOn;
    std::string m_ShakeOff;

    /// Shows the stored vibration setting.
    void Refresh();
    /// Turns vibration on or off through the flow controller.
    void Vibration();
    /// Chinese ↔ English; every label and caption follows at once, and the choice is kept.
    static void SwitchLanguage(engine::Engine& engine);

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace ui
