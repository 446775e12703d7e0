/*
 * Fills an engine with one crowded game screen, built from fixed texts, positions and values so
 * that each call with the same skin lays out the same content. A canvas of 1080 x 1920 units holds
 * everything: background, header, 35 bricks, the next brick, a particle burst, a combo notice and
 * a button bar. Node makes and places each object under its parent, and Picture and Label add an
 * image or a text to such a node. The skin changes only the folder the sprites come from.
 */
#include "BusyScreen.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The position is local, so children given {} sit at their parent's own position.
GameObject& Node(engine::Engine& e, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.transform.localPosition = {pos.x, pos.y, 0};
    o.transform.sizeDelta = size;
    return o;
}

// Returns the image and not its object, so parts that get children of their own, such as bricks
// and buttons, are built with Node instead.
engine::Image& Picture(engine::Engine& e, GameObject& parent, const std::string& name,
                       const std::string& sprite, Vec2 pos, Vec2 size, Color color = Color::White()) {
    auto& image = Node(e, parent, name, pos, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

// Bold is not a parameter; callers set it on the returned text.
engine::Text& Label(engine::Engine& e, GameObject& parent, const std::string& text, Vec2 pos, Vec2 size,
                    int fontSize, Color color) {
    auto& label = Node(e, parent, "Label", pos, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

}  // namespace

void BuildBusyScreen(engine::Engine& e, const std::string& skin) {
    const std::string ui = "UI/" + skin + "/";
    // One colour for each brick value, from 2 at index 0 to 8192 at index 12. The count must match
    // the % 13 that picks the index below.
    const std::array<Color, 13> colors{
        Color::Rgb255(238, 228, 218), Color::Rgb255(237, 224, 200), Color::Rgb255(242, 177, 121),
        Color::Rgb255(245, 149, 99),  Color::Rgb255(246, 124, 95),  Color::Rgb255(246, 94, 59),
        Color::Rgb255(237, 207, 114), Color::Rgb255(237, 204, 97),  Color::Rgb255(237, 200, 80),
        Color::Rgb255(237, 197, 63),  Color::Rgb255(237, 194, 46),  Color::Rgb255(94, 184, 240),
        Color::Rgb255(160, 110, 240)};
    GameObject& canvasObject = e.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    // The reference resolution is set before FitScreen, so it is in place when the canvas is
    // fitted to the screen.
    canvasObject.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    canvasObject.GetComponent<engine::Canvas>()->FitScreen(e.input().screenSize());

    GameObject& bg = Node(e, canvasObject, "Background", {}, {});
    // The background takes its size from the canvas, which is why it is made with an empty one.
    bg.transform.StretchToParent();
    bg.AddComponent<engine::Image>().sprite = ui + "background";

    // Header: score, best and coins.
    Picture(e, canvasObject, "Logo", ui + "logo", {0, 830}, {420, 150});
    Picture(e, canvasObject, "ScorePanel", ui + "panel_header", {0, 690}, {400, 120});
    Label(e, canvasObject, "12 840", {0, 690}, {380, 110}, 64, Color::White()).bold = true;
    Picture(e, canvasObject, "Best", ui + "icon_trophy", {-440, 840}, {80, 80});
    Label(e, canvasObject, "<size=30>最高</size>\n25 600", {-330, 840}, {160, 100}, 40, Color::White());
    Picture(e, canvasObject, "CoinBack", ui + "progress_bg", {380, 840}, {220, 72});
    Picture(e, canvasObject, "Coin", ui + "coin", {290, 840}, {84, 84});
    Label(e, canvasObject, "350", {400, 840}, {150, 72}, 44, Color::White());

    // The board: 5 columns × 7 rows of bricks.
    Picture(e, canvasObject, "Board", ui + "board", {0, -40}, {600, 1160});
    // The bricks hang down from this point: the first row is centred at 520 - 57 = 463 and the
    // seventh at 463 - 6 * 105 = -167, which is 57 above the launch line at -224.
    GameObject& board = Node(e, canvasObject, "Bricks", {0, 520}, {0, 0});
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            // A step right adds 5 and a step down adds 3, modulo 13, so bricks side by side or one
            // above the other never match. Row 1, column 2 gives 13 % 13 = 0, a 2; row 6, column 4
            // gives 38 % 13 = 12, an 8192.
            const int k = (row * 3 + col * 5) % 13;
            const int value = 2 << k;
            GameObject& brick =
                Node(e, board, "Brick",
                     {static_cast<float>(col - 2) * 105.0f, -57.0f - 105.0f * static_cast<float>(row)},
                     {100, 100});
            auto& face = brick.AddComponent<engine::Image>();
            face.sprite = ui + "blockBg";
            face.color = colors[static_cast<size_t>(k)];
            GameObject& label = Node(e, brick, "Num", {}, {96, 96});
            auto& text = label.AddComponent<engine::Text>();
            text.text = std::to_string(value);
            // Values from 1024 up have four digits and get the smaller font for the 96-unit label.
            text.fontSize = value >= 1000 ? 32 : 44;
            text.bold = true;
            // Only 2 and 4 get dark text, as they lie on the two palest colours.
            text.color = value < 5 ? Color::Rgb255(119, 110, 101) : Color::White();
        }
    }
    Picture(e, canvasObject, "Launch", ui + "launch_line", {0, -224}, {560, 24});
    GameObject& next = Node(e, canvasObject, "Next", {0, -340}, {100, 100});
    auto& nextFace = next.AddComponent<engine::Image>();
    nextFace.sprite = ui + "blockBg";
    // Index 4 is the colour of 32 (2 << 4), the number shown on this brick.
    nextFace.color = colors[4];
    Label(e, next, "32", {}, {96, 96}, 44, Color::White()).bold = true;

    // A merge burst and a combo notice.
    GameObject& burst = Node(e, canvasObject, "Burst", {105, 200}, {10, 10});
    auto& emitter = burst.AddComponent<engine::ParticleEmitter>();
    emitter.colors = {Color::Rgb255(255, 210, 80), Color::Rgb255(255, 120, 90), Color::White()};
    emitter.burstCount = 40;
    // Play comes last, once the colours and the count of 40 are set.
    emitter.Play();
    Picture(e, canvasObject, "Combo", ui + "panel", {0, -580}, {640, 170});
    // Colour, bold and size tags mix with Chinese and Latin text here, so this one label needs
    // several styles and scripts.
    Label(e, canvasObject, "<color=#ff7a3d><b>连击 ×3！</b></color>  <size=36>Combo bonus +120</size>",
          {0, -580}, {600, 150}, 52, Color::Rgb255(80, 70, 60));

    // Button bar.
    const std::array<const char*, 4> icons{"icon_pause", "icon_store", "icon_video", "icon_settings"};
    // Each name serves as both the button's object name and its icon's sprite. The centres run
    // from -330 to 330 in steps of 220, even about the middle; another icon would need a new start
    // to stay centred.
    for (size_t i = 0; i < icons.size(); ++i) {
        GameObject& button =
            Node(e, canvasObject, icons[i], {-330.0f + 220.0f * static_cast<float>(i), -820}, {150, 150});
        button.AddComponent<engine::Image>().sprite = ui + "button_round";
        Picture(e, button, "Icon", ui + icons[i], {}, {86, 86});
    }
}
