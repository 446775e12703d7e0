/*
 * Draws the preview brick for a value and moves it under a column. Awake fills in face and label
 * references that were not set, and Init can then be called again for each new value or column.
 */
#include "core/nextvalue/Next.h"

#include <string>

#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

constexpr float kColumnPitch = 105.f;
/// Small values sit on light faces and get the dark label colour.
constexpr int kDarkLabelBelow = 5;

}  // namespace

void Next::Awake() {
    if (!m_Image) {
        m_Image = gameObject().GetComponent<engine::Image>();
    }
    if (!m_Text) {
        m_Text = gameObject().GetComponentInChildren<engine::Text>(true);
    }
    gameObject().transform.localPosition = {0, kPreviewY, 0};
    if (engine::Image* face = m_Image.Get()) {
        // The preview is display only, so its face must not catch pointer hits meant for what lies
        // behind it.
        face->raycastTarget = false;
    }
}

void Next::Init(int index, int value) {
    m_Index = index;
    m_Value = value;
    auto* skins = ConfigeManagerByNewGame::Instance(engine());
    if (engine::Image* face = m_Image.Get()) {
        face->sprite = skins->BrickFace();
        face->color = skins->GetColor(value);
    }
    if (engine::Text* label = m_Text.Get()) {
        label->text = std::to_string(value);
        // Of the brick values, 2 and 4 fall below the limit and get the dark label; 8 and up are
        // white.
        label->color =
            value < kDarkLabelBelow ? engine::Color::Rgb255(119, 110, 101) : engine::Color::White();
    }
    // Column 2 is the centre: index 0 lands at x = -210 and index 4 at x = 210.
    gameObject().transform.localPosition = {static_cast<float>(index - 2) * kColumnPitch, kPreviewY, 0};
    gameObject().SetActive(true);
}

}  // namespace core
