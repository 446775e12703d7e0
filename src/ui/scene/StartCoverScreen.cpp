// The start cover: the game's name and the loading dots over the whole screen, opaque, so that
// nothing below it can be seen or touched while the configuration loads.

#include <string>

#include "ui/scene/ShellScreens.h"
#include "ui/startup/StartCover.h"

namespace ui::scene {

using engine::GameObject;

StartCover& BuildStartCover(const engine::UiKit& kit, GameObject& parent) {
    GameObject& root = kit.Stretch("StartCover", parent);
    kit.Picture(root, Sprite("background")).cover = true;
    kit.Picture(kit.Node("Logo", root, {0, 300, 0}, {760, 270}), Sprite("logo")).preserveAspect = true;
    GameObject& dots = kit.Node("Dots", root, {0, -60, 0}, {240, 60});
    auto& cover = root.AddComponent<StartCover>();
    for (int i = 0; i < 3; ++i) {
        GameObject& dot =
            kit.Node("Dot" + std::to_string(i), dots, {static_cast<float>(i - 1) * 70, 0, 0}, {36, 36});
        kit.Picture(dot, "", kInk).round = true;
        cover.dots.push_back(&dot);
    }
    Caption(kit, root, "Text", "LOADING", 48, kInk, {0, -170, 0}, {700, 80});
    return cover;
}

}  // namespace ui::scene
