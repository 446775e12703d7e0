/*
 * Builds the shell's buttons, captions, badges and panel frames out of the interface kit's plain
 * nodes, pictures and labels. Each builder makes an object below the given parent, gives it a face
 * and, for buttons, a click handler last. Child names such as "Text" and "Icon" form a contract,
 * because CaptionOf and the screens find the children by them later. Themed is the link to the
 * panel registry, which keeps the texts by their place in the theme.
 */
#include "ui/scene/ShellBuilder.h"

#include "engine/ui/Button.h"
#include "ui/lang/Lang.h"

namespace ui::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

std::string Sprite(const char* name) {
    // Sprite("coin") gives "UI/NOTEBOOK/coin". The name must not be null, as it is appended to a
    // string.
    return std::string("UI/NOTEBOOK/") + name;
}

engine::Text& Builder::Caption(GameObject& parent, const std::string& name, const std::string& key, int size,
                               Color color, Vec3 position, Vec2 box) const {
    // The scene:: prefix is needed: without it the name would resolve to this member, which takes
    // no kit.
    return scene::Caption(*this, parent, name, key, size, color, position, box);
}

// A free function, so that code with only a UiKit and no Builder can make captions too.
engine::Text& Caption(const engine::UiKit& kit, GameObject& parent, const std::string& name,
                      const std::string& key, int size, Color color, Vec3 position, Vec2 box) {
    // The label is created empty. Refresh fills it, so the key and the language settings have to
    // be set before that call.
    engine::Text& text = kit.Label(parent, name, "", size, color, position, box);
    auto& caption = text.gameObject().AddComponent<LangText>();
    caption.key = key;
    caption.langConfigs = {{.langName = "en", .bestFit = true}};  // English captions run longer
    caption.Refresh();
    return text;
}

GameObject& Builder::TextButton(const std::string& name, GameObject& parent, Vec3 position, Vec2 size,
                                const char* sprite, const std::string& key, int fontSize,
                                std::function<void()> onClick) const {
    GameObject& o = Node(name, parent, position, size);
    Picture(o, Sprite(sprite));
    // The text box is 30 narrower and 10 lower than the button: 600 by 150 leaves 570 by 140. The
    // name "Text" is the one CaptionOf looks for.
    Caption(o, "Text", key, fontSize, kWhite, {0, 4, 0}, {size.x - 30, size.y - 10}).outline =
        Color{0, 0, 0, 0.18f};
    Clickable(o, std::move(onClick));
    return o;
}

GameObject& Builder::IconButton(const std::string& name, GameObject& parent, Vec3 position, float size,
                                const char* icon, std::function<void()> onClick) const {
    GameObject& o = Node(name, parent, position, {size, size});
    RoundFace(o, size, icon);
    Clickable(o, std::move(onClick));
    return o;
}

void Builder::RoundFace(GameObject& button, float size, const char* icon) const {
    Picture(button, Sprite("button_round"));
    // The test must come before Sprite, which cannot take null. With an icon, its side is 0.56 of
    // the button's, about 62 for a size of 110.
    if (icon != nullptr) {
        Picture(Node("Icon", button, {0, 4, 0}, {size * 0.56f, size * 0.56f}), Sprite(icon)).raycastTarget =
            false;
    }
}

GameObject& Builder::PinnedIconButton(const std::string& name, GameObject& parent, engine::Edge edge,
                                      float size, const char* icon, std::function<void()> onClick) const {
    GameObject& o = Pinned(name, parent, edge, {0, 0}, {size, size});
    RoundFace(o, size, icon);
    Clickable(o, std::move(onClick));
    return o;
}

GameObject& Builder::Badge(GameObject& parent, Vec3 position, float size) const {
    GameObject& red = Node("Red", parent, position, {size, size});
    auto& dot = Picture(red, "", Color::Rgb255(240, 70, 70));
    dot.round = true;
    // The dot overlaps its control and must let the clicks through to it.
    dot.raycastTarget = false;
    return red;
}

GameObject& Builder::Mask(GameObject& panel, const std::string& sprite) const {
    GameObject& mask = Stretch("Mask", panel);
    // The dark tint applies to a given sprite as well, so a caller wanting the picture's own
    // colours has to set the colour afterwards.
    Picture(mask, sprite, Color{0, 0, 0, 0.55f});
    return mask;
}

GameObject& Builder::Window(GameObject& panel, Vec3 position, Vec2 size) const {
    GameObject& window = Stretch("Window", panel);
    GameObject& frame = Node("Frame", window, position, size);
    Picture(frame, Sprite("panel"));
    // The inner frame is returned, since most content hangs on it; its parent is the window.
    return frame;
}

void Builder::Themed(engine::Text* text, ThemeText place) const {
    // Null is accepted, so the result of CaptionOf can be passed straight in.
    if (text != nullptr) {
        registry.SetThemedText(place, *text);
    }
}

engine::Text* CaptionOf(GameObject& button) {
    // A button without a "Text" child, such as one from IconButton, yields null.
    GameObject* caption = button.Find("Text");
    return caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr;
}

}  // namespace ui::scene
