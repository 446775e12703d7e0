/*
 * Polls the board each frame and changes only the image's alpha; a missing board counts as hidden.
 */
#include "ui/panels/Backdrop.h"

#include "engine/ui/Image.h"

namespace ui {

void Backdrop::Update() {
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        const engine::GameObject* board = m_Board.Get();
        image->color.a = board != nullptr && board->activeInHierarchy() ? 0.f : 1.f;
    }
}

}  // namespace ui
