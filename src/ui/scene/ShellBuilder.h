#pragma once
// The shell's additions to the interface kit (engine/ui/Layout.h): pictures of the skin in
// use, captions from the language files, the shell's buttons and panel frames, and the
// controls' calls into the flow controller and the panel registry. A screen's pieces register
// themselves with the registry (its panel, its themed texts) as they are built.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/ColorData.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/GameUIManager.h"
#include "ui/panels/PanelAnimation.h"

namespace ui::scene {

/// The colour of headings and value texts; the theme recolours every text drawn in it.
inline const engine::Color kInk = engine::Color::Rgb255(59, 59, 88);
inline const engine::Color kWhite = engine::Color::White();

/// A picture of the default skin; the flow controller puts the stored skin's in place.
[[nodiscard]] std::string Sprite(const char* name);

/// A caption from the language files: its key's text in the player's language, shrunk to its box.
engine::Text& Caption(const engine::UiKit& kit, engine::GameObject& parent, const std::string& name,
                      const std::string& key, int size, engine::Color color, engine::Vec3 position,
                      engine::Vec2 box);

class Builder : public engine::UiKit {
public:
    Builder(engine::Engine& engine, GameUIManager& panels, GameManager& flowController)
        : UiKit(engine), registry(panels), flow(flowController) {}

    /// A caption from the language files: its key's text in the player's language, shrunk to its box.
    engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& key,
                          int size, engine::Color color, engine::Vec3 position, engine::Vec2 box) const;

    /// A wide button with a caption child "Text".
    engine::GameObject& TextButton(const std::string& name, engine::GameObject& parent, engine::Vec3 position,
                                   engine::Vec2 size, const char* sprite, const std::string& key,
                                   int fontSize, std::function<void()> onClick) const;

    /// A round button with an icon (none when icon is null).
    engine::GameObject& IconButton(const std::string& name, engine::GameObject& parent, engine::Vec3 position,
                                   float size, const char* icon, std::function<void()> onClick) const;
    /// A round button with an icon, pinned to an edge of its parent.
    engine::GameObject& PinnedIconButton(const std::string& name, engine::GameObject& parent,
                                         engine::Edge edge, float size, const char* icon,
                                         std::function<void()> onClick) const;

    /// The round face of a button, with its icon child "Icon" (none when icon is null).
    void RoundFace(engine::GameObject& button, float size, const char* icon) const;

    /// The red dot "Red" that tells something new waits behind a control.
    engine::GameObject& Badge(engine::GameObject& parent, engine::Vec3 position, float size) const;

    /// The dimmed cover "Mask" behind a panel's window.
    engine::GameObject& Mask(engine::GameObject& panel, const std::string& sprite = {}) const;

    /// The panel's "Window" with its "Frame" picture; returns the frame.
    engine::GameObject& Window(engine::GameObject& panel, engine::Vec3 position, engine::Vec2 size) const;

    /// Puts a text in its place among the texts the colour theme recolours.
    void Themed(engine::Text* text, ThemeText place) const;

    /// Adds the panel component once its elements exist, with its authored animation, and
    /// registers it in its slot of the registry.
    template <class Panel>
    Panel& Finish(engine::GameObject& root, const char* animation,
                  engine::Ref<GameShow> GameUIManager::*slot) {
        auto& panel = root.AddComponent<Panel>();
        LoadPanelAnimation(panel, animation);
        registry.*slot = &panel;
        return panel;
    }

    /// Runs an operation of the flow controller (found when the control is used).
    std::function<void()> Flow(void (GameManager::*operation)()) const {
        engine::Engine* engine = &e;
        return [engine, operation] { (GameManager::Instance(*engine)->*operation)(); };
    }

    /// Runs an operation of a registered panel (found when the control is used).
    template <class Panel>
    std::function<void()> PanelCall(engine::Ref<GameShow> GameUIManager::*slot,
                                    void (Panel::*operation)()) const {
        engine::Engine* engine = &e;
        return [engine, slot, operation] {
            if (auto* panel = dynamic_cast<Panel*>((GameUIManager::Instance(*engine)->*slot).Get())) {
                (panel->*operation)();
            }
        };
    }

    GameUIManager& registry;
    GameManager& flow;
};

/// The caption "Text" of a button made by TextButton.
[[nodiscard]] engine::Text* CaptionOf(engine::GameObject& button);

}  // namespace ui::scene
