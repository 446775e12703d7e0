// The pause screen over the play screen: score, resume, restart and home.

#include "ui/panels/SmallPanels.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

PausePanel& BuildPause(Builder& b, GameObject& parent, PauseTexts& texts) {
    GameObject& root = b.Stretch("Pause", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 860});
    texts.head = &b.Label(frame, "Title", "PAUSED", 76, kInk, {0, 320, 0}, {700, 110});
    engine::Text& score = b.Label(frame, "Score", "", 96, kInk, {0, 190, 0}, {700, 120});
    auto call = [&b](void (PausePanel::*operation)()) {
        return b.PanelCall(&GameUIManager::m_Pause, operation);
    };
    texts.resume = CaptionOf(b.TextButton("Continue", frame, {0, 30, 0}, {540, 140}, "button", "RESUME", 56,
                                          call(&PausePanel::Continue)));
    texts.restart = CaptionOf(b.TextButton("Restart", frame, {0, -140, 0}, {540, 130}, "button_secondary",
                                           "RESTART", 50, call(&PausePanel::Restart)));
    texts.home = CaptionOf(b.TextButton("Home", frame, {0, -300, 0}, {540, 130}, "button_secondary", "HOME",
                                        50, call(&PausePanel::Home)));
    auto& panel = b.Finish<PausePanel>(root, "Pause");
    panel.m_ScoreText = &score;
    return panel;
}

}  // namespace ui::scene
