// The small screens: achievement, coin-video wait, loading cover, rating, pop-up and load.

#include <string>

#include "ui/panels/SmallPanels.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

AchievementPanel& BuildAchievement(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Achievement", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {820, 640});
    b.Picture(b.Node("Trophy", frame, {0, 200, 0}, {160, 160}), Sprite("icon_trophy"));
    b.Label(frame, "Title", "ACHIEVEMENT", 56, kInk, {0, 80, 0}, {760, 80});
    engine::Text& tip = b.Label(frame, "Tip", "", 46, kInk, {0, -30, 0}, {740, 140});
    b.TextButton("Continue", frame, {0, -210, 0}, {480, 130}, "button", "GO_ON", 52,
                 b.PanelCall(&GameUIManager::m_Achievement, &AchievementPanel::Continue));
    auto& panel = b.Finish<AchievementPanel>(root, "Achievement");
    panel.m_textTip = &tip;
    return panel;
}

GameOverWatch& BuildWatch(Builder& b, GameObject& parent, engine::Text*& fetchTip) {
    GameObject& root = b.Stretch("Watch", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 620});
    fetchTip = &b.Label(frame, "Tip", "", 46, kInk, {0, 180, 0}, {700, 120});
    GameObject& loading = b.Node("Loading", frame, {0, 0, 0}, {160, 160});
    GameObject& spinner = b.Node("Spinner", loading, {}, {150, 150});
    b.Picture(spinner, Sprite("icon_restart"));
    GameObject& close =
        b.TextButton("Close", frame, {0, -200, 0}, {400, 120}, "button_secondary", "CLOSE", 48,
                     b.PanelCall(&GameUIManager::m_gameOverWatch, &GameOverWatch::OnClickCloseWatch));
    auto& panel = b.Finish<GameOverWatch>(root, "Watch");
    panel.m_close = &close;
    panel.m_fetchTip = fetchTip;
    panel.m_loading = &loading;
    panel.m_chrysanthemum = &spinner;
    return panel;
}

LoadingPanel& BuildLoading(Builder& b, GameObject& parent, engine::Text*& text, engine::Image*& dot) {
    GameObject& root = b.Stretch("Loading", parent);
    GameObject& cover = b.Stretch("Cover", root);
    b.Picture(cover, Sprite("background"));
    text = &b.Label(root, "Text", "LOADING", 56, kInk, {0, -80, 0}, {700, 90});
    GameObject& spinner = b.Node("Dot", root, {0, 60, 0}, {70, 70});
    dot = &b.Picture(spinner, "", kInk);
    dot->round = true;
    auto& panel = b.Finish<LoadingPanel>(root, "Loading");
    panel.Init();  // the cover is down until asked for
    return panel;
}

GameShow& BuildGrade(Builder& b, GameObject& parent, engine::Text*& title) {
    GameObject& root = b.Stretch("Grade", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {800, 560});
    title = &b.Label(frame, "Title", "RATE", 56, kInk, {0, 170, 0}, {700, 90});
    for (int i = 0; i < 5; ++i) {
        b.Picture(
            b.Node("Star" + std::to_string(i), frame, {static_cast<float>(i - 2) * 130, 20, 0}, {110, 110}),
            Sprite("icon_star_on"));
    }
    auto& panel = b.Finish<GameShow>(root, "Grade");
    panel.Init();
    return panel;
}

GameShow& BuildPop(Builder& b, GameObject& parent, engine::Text*& resume, engine::Text*& fresh) {
    GameObject& root = b.Stretch("Pop", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 520});
    resume = CaptionOf(b.TextButton("Continue", frame, {0, 80, 0}, {500, 130}, "button", "RESUME", 50, {}));
    fresh =
        CaptionOf(b.TextButton("New", frame, {0, -90, 0}, {500, 130}, "button_secondary", "RESTART", 50, {}));
    return b.Finish<GameShow>(root, "Pop");
}

GameShow& BuildLoad(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Load", parent);
    auto& panel = b.Finish<GameShow>(root, "Load");
    panel.Init();
    return panel;
}

}  // namespace ui::scene
