#include "ui/scene/ShellBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/lang/Lang.h"

namespace ui::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

std::string Sprite(const char* name) {
    return std::string("UI/NOTEBOOK/") + name;
}

GameObject& Builder::Node(const std::string& name, GameObject& parent, Vec3 position, Vec2 size) {
    return engine::AddNode(e, name, parent, position, size);
}

GameObject& Builder::Stretch(const std::string& name, GameObject& parent) {
    return engine::AddStretched(e, name, parent);
}

engine::Image& Builder::Picture(GameObject& o, const std::string& sprite, Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& Builder::Label(GameObject& parent, const std::string& name, const std::string& key, int size,
                             Color color, Vec3 position, Vec2 box) {
    GameObject& o = Node(name, parent, position, box);
    auto& text = o.AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = color;
    text.bold = true;
    if (!key.empty()) {
        auto& caption = o.AddComponent<LangText>();
        caption.key = key;
        caption.Refresh();
    }
    return text;
}

GameObject& Builder::TextButton(const std::string& name, GameObject& parent, Vec3 position, Vec2 size,
                                const char* sprite, const std::string& key, int fontSize,
                                std::function<void()> onClick) {
    GameObject& o = Node(name, parent, position, size);
    Picture(o, Sprite(sprite));
    Label(o, "Text", key, fontSize, kWhite, {0, 4, 0}, {size.x - 30, size.y - 10}).outline =
        Color{0, 0, 0, 0.18f};
    Click(o, std::move(onClick));
    return o;
}

GameObject& Builder::IconButton(const std::string& name, GameObject& parent, Vec3 position, float size,
                                const char* icon, std::function<void()> onClick) {
    GameObject& o = Node(name, parent, position, {size, size});
    Picture(o, Sprite("button_round"));
    Picture(Node("Icon", o, {0, 4, 0}, {size * 0.56f, size * 0.56f}), Sprite(icon)).raycastTarget = false;
    Click(o, std::move(onClick));
    return o;
}

GameObject& Builder::Badge(GameObject& parent, Vec3 position, float size) {
    GameObject& red = Node("Red", parent, position, {size, size});
    Picture(red, "", Color::Rgb255(240, 70, 70)).round = true;
    return red;
}

void Builder::Click(GameObject& o, std::function<void()> onClick) {
    if (onClick) {
        o.AddComponent<engine::Button>().AddListener(std::move(onClick));
    }
}

GameObject& Builder::Mask(GameObject& panel, const std::string& sprite) {
    GameObject& mask = Stretch("Mask", panel);
    Picture(mask, sprite, Color{0, 0, 0, 0.55f});
    return mask;
}

GameObject& Builder::Window(GameObject& panel, Vec3 position, Vec2 size) {
    GameObject& window = Node("Window", panel, {}, {0, 0});
    window.transform.StretchToParent();
    GameObject& frame = Node("Frame", window, position, size);
    Picture(frame, Sprite("panel"));
    return frame;
}

engine::Text* CaptionOf(GameObject& button) {
    GameObject* caption = button.Find("Text");
    return caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr;
}

}  // namespace ui::scene
