#pragma once
// What the red-packet layer shows, read as a player reads the screen: whether a control of the
// layer is up, the text at a path of it, the floating tip while it is up.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace support::redpackets {

/// The controls of the layer, by path below it ("WaitOpen/Open", "FillInfo/Window/Submit").
inline constexpr const char* kLayer = "RedCanvas/RedPacket/Parent/";

/// Whether the control at that path of the layer is on screen.
[[nodiscard]] inline bool Shown(engine::Engine& engine, const std::string& path) {
    engine::GameObject* o = engine.Find(kLayer + path);
    return o != nullptr && o->activeInHierarchy();
}

/// The text at that path of the layer ("GetCash/CashNum"), shown or not.
[[nodiscard]] inline std::string TextAt(engine::Engine& engine, const std::string& path) {
    engine::GameObject* o = engine.Find(kLayer + path);
    engine::Text* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text at " + path + ">";
}

/// The floating tip's text while it is up; empty when no tip is up.
[[nodiscard]] inline std::string Tip(engine::Engine& engine) {
    engine::GameObject* o = engine.Find("RedCanvas/RedPacket/Tips/TipsBG/Text");
    engine::Text* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return text != nullptr && o->activeInHierarchy() ? text->text : "";
}

}  // namespace support::redpackets
