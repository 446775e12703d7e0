#pragma once
// The skin's background behind the screens while the board (and with it the play screen's
// own background) is hidden: pause and game over.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ui {

class Backdrop : public engine::Cloneable<Backdrop> {
public:
    /// The play screen whose visibility the backdrop stands in for.
    engine::Ref<engine::GameObject> m_Board;

protected:
    void Update() override;
};

}  // namespace ui
