#pragma once
// Re-skins a sub-tree each time it becomes active: every picture below it takes the notebook
// skin's picture of the same name, else the day skin's, else keeps its own.

#include "engine/core/Component.h"

namespace ui {

class Reskin : public engine::Cloneable<Reskin> {
protected:
    void OnEnable() override;
};

}  // namespace ui
