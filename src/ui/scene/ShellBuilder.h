#pragma once
// The building blocks of the shell's screens: nodes, pictures, captions, buttons, panel frames,
// and the controls' calls into the flow controller and the panel registry.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/GameUIManager.h"
#include "ui/panels/PanelAnimation.h"

namespace ui::scene {

/// The colour of headings and value texts; the theme recolours every text drawn in it.
inline const engine::Color kInk = engine::Color::Rgb255(59, 59, 88);
inline const engine::Color kWhite = engine::Color::White();

/// A picture of the default skin; the flow controller puts the stored skin's in place.
[[nodiscard]] std::string Sprite(const char* name);

class Builder {
public:
    explicit Builder(engine::Engine& engine) : e(engine) {}

    engine::GameObject& Node(const std::string& name, engine::GameObject& parent, engine::Vec3 position,
                             engine::Vec2 size);
    engine::GameObject& Stretch(const std::string& name, engine::GameObject& parent);
    engine::Image& Picture(engine::GameObject& o, const std::string& sprite, engine::Color color = kWhite);

    /// A caption from the language files (key), or a value text when key is empty.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                        engine::Color color, engine::Vec3 position, engine::Vec2 box);

    /// A wide button with a caption child "Text".
    engine::GameObject& TextButton(const std::string& name, engine::GameObject& parent, engine::Vec3 position,
                                   engine::Vec2 size, const char* sprite, const std::string& key,
                                   int fontSize, std::function<void()> onClick);

    /// A round button with an icon.
    engine::GameObject& IconButton(const std::string& name, engine::GameObject& parent, engine::Vec3 position,
                                   float size, const char* icon, std::function<void()> onClick);

    /// The red dot "Red" that tells something new waits behind a control.
    engine::GameObject& Badge(engine::GameObject& parent, engine::Vec3 position, float size);

    void Click(engine::GameObject& o, std::function<void()> onClick);

    /// The dimmed cover "Mask" behind a panel's window.
    engine::GameObject& Mask(engine::GameObject& panel, const std::string& sprite = {});

    /// The panel's "Window" with its "Frame" picture; returns the frame.
    engine::GameObject& Window(engine::GameObject& panel, engine::Vec3 position, engine::Vec2 size);

    /// Adds the panel component once its elements exist, with its authored animation.
    template <class Panel>
    Panel& Finish(engine::GameObject& root, const char* animation) {
        auto& panel = root.AddComponent<Panel>();
        LoadPanelAnimation(panel, animation);
        return panel;
    }

    /// Runs an operation of the flow controller (found when the control is used).
    std::function<void()> Flow(void (GameManager::*operation)()) {
        engine::Engine* engine = &e;
        return [engine, operation] { (GameManager::Instance(*engine)->*operation)(); };
    }

    /// Runs an operation of a registered panel (found when the control is used).
    template <class Panel>
    std::function<void()> PanelCall(engine::Ref<GameShow> GameUIManager::*slot, void (Panel::*operation)()) {
        engine::Engine* engine = &e;
        return [engine, slot, operation] {
            if (auto* panel = dynamic_cast<Panel*>((GameUIManager::Instance(*engine)->*slot).Get())) {
                (panel->*operation)();
            }
        };
    }

    engine::Engine& e;
};

/// The caption "Text" of a button made by TextButton.
[[nodiscard]] engine::Text* CaptionOf(engine::GameObject& button);

}  // namespace ui::scene
