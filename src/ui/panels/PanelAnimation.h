#pragma once
// The authored element animations of a panel: packaged JSON "Json/Panels/<name>" with the
// lists "Move", "Aphla" and "Scale". Each entry names its element by a child path below the
// panel ("Window/Title"), with vectors as [x, y, z] and colours as [r, g, b, a] in 0..1:
//
//   {"Move": [{"m_Object": "Window", "m_StartValue": [0, 0, 0], "m_EndValue": [0, -1900, 0],
//              "m_Time": 0.35, "m_Delay": 0}], "Aphla": [...], "Scale": [...]}

#include <string_view>

namespace ui {

class GameShow;

/// Fills the panel's element lists; a missing document or element is logged and skipped.
void LoadPanelAnimation(GameShow& panel, std::string_view name);

}  // namespace ui
