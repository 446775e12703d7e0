// The small screens: achievement, coin-video wait, loading cover, pop-up and load.

#include "ui/panels/SmallPanels.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

// Offsets and sizes are measured from the window's centre, so the column stacks without overlap in
// the 640 high frame (±320): trophy 120 to 280, title 40 to 120, tip -100 to 40, button -275 to
// -145. A taller tip needs the others moved.
void BuildAchievement(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Achievement", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {820, 640});
    b.Picture(b.Node("Trophy", frame, {0, 200, 0}, {160, 160}), Sprite("icon_trophy"));
    b.Caption(frame, "Title", "ACHIEVEMENT", 56, kInk, {0, 80, 0}, {760, 80});
    engine::Text& tip = b.Label(frame, "Tip", "", 46, kInk, {0, -30, 0}, {740, 140});
    // The call names the manager's field, not a panel: the panel is made only by Finish below,
    // which is given the same field.
    b.TextButton("Continue", frame, {0, -210, 0}, {480, 130}, "button", "GO_ON", 52,
                 b.PanelCall(&GameUIManager::m_Achievement, &AchievementPanel::Continue));
    auto& panel = b.Finish<AchievementPanel>(root, "Achievement", &GameUIManager::m_Achievement);
    panel.m_textTip = &tip;
    b.Themed(&tip, ThemeText::AchieveText);
}

void BuildWatch(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Watch", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 620});
    engine::Text& tip = b.Label(frame, "Tip", "", 46, kInk, {0, 180, 0}, {700, 120});
    // The spinner is a child of Loading, so hiding Loading hides it too; the panel gets both
    // objects.
    GameObject& loading = b.Node("Loading", frame, {0, 0, 0}, {160, 160});
    GameObject& spinner = b.Node("Spinner", loading, {}, {150, 150});
    b.Picture(spinner, Sprite("icon_restart"));
    GameObject& close =
        b.TextButton("Close", frame, {0, -200, 0}, {400, 120}, "button_secondary", "CLOSE", 48,
                     b.PanelCall(&GameUIManager::m_gameOverWatch, &GameOverWatch::OnClickCloseWatch));
    auto& panel = b.Finish<GameOverWatch>(root, "Watch", &GameUIManager::m_gameOverWatch);
    panel.m_close = &close;
    panel.m_fetchTip = &tip;
    panel.m_loading = &loading;
    panel.m_chrysanthemum = &spinner;
    b.Themed(&tip, ThemeText::Watch);
}

void BuildLoading(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Loading", parent);
    GameObject& cover = b.Stretch("Cover", root);
    // A full background picture stands here in place of the mask the windowed screens use.
    b.Picture(cover, Sprite("background")).cover = true;
    b.Themed(&b.Caption(root, "Text", "LOADING", 56, kInk, {0, -80, 0}, {700, 90}), ThemeText::Loading);
    GameObject& spinner = b.Node("Dot", root, {0, 60, 0}, {70, 70});
    engine::Image& dot = b.Picture(spinner, "", kInk);
    dot.round = true;
    // Assigned, not appended: the registry's list then holds this one dot and loses whatever it
    // held before.
    b.registry.m_imageList = {&dot};
    auto& panel = b.Finish<LoadingPanel>(root, "Loading", &GameUIManager::m_Loading);
    panel.Init();  // the cover is down until asked for
}

void BuildPop(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Pop", parent);
    b.Mask(root);
    // The two buttons fill 15 to 145 and -155 to -25, which leaves a gap of 40 between them.
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 520});
    GameObject& resume = b.TextButton("Continue", frame, {0, 80, 0}, {500, 130}, "button", "RESUME", 50, {});
    GameObject& fresh =
        b.TextButton("New", frame, {0, -90, 0}, {500, 130}, "button_secondary", "RESTART", 50, {});
    b.Finish<GameShow>(root, "Pop", &GameUIManager::m_Pop);
    // TextButton returns the button's object, so the text to be themed is fetched from it through
    // CaptionOf.
    b.Themed(CaptionOf(resume), ThemeText::PopContinue);
    b.Themed(CaptionOf(fresh), ThemeText::PopNew);
}

// Only a root with its GameShow: no mask, window or text.
void BuildLoad(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Load", parent);
    b.Finish<GameShow>(root, "Load", &GameUIManager::m_Load).Init();
}

}  // namespace ui::scene
