// The rating panel: five stars, the rating control and "later".

#include <string>

#include "ui/panels/GradePanel.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

void BuildGrade(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Grade", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 0, 0}, {800, 660});
    b.Themed(&b.Caption(frame, "Title", "RATE", 56, kInk, {0, 220, 0}, {700, 90}), ThemeText::GradeText);
    std::vector<engine::Ref<engine::Image>> stars;
    // The handlers keep this pointer instead of the builder, since they run long after the build.
    engine::Engine* engine = &b.e;
    for (int i = 0; i < 5; ++i) {
        // Centred on the third star: i = 0 gives x = -260 and i = 4 gives 260. A step of 130 with
        // stars 110 wide leaves gaps of 20.
        GameObject& star =
            b.Node("Star" + std::to_string(i), frame, {static_cast<float>(i - 2) * 130, 60, 0}, {110, 110});
        stars.emplace_back(&b.Picture(star, Sprite("icon_star_on")));
        // The count is captured by value, 1 to 5, so each star keeps its own. The panel is looked
        // up at the click because it is only created below; an empty slot or another panel type
        // makes the click do nothing.
        b.Clickable(star, [engine, count = i + 1] {
            if (auto* panel = dynamic_cast<GradePanel*>(GameUIManager::Instance(*engine)->m_Grade.Get())) {
                panel->ChooseStar(count);
            }
        });
    }
    b.TextButton("GradeIt", frame, {0, -120, 0}, {480, 120}, "button", "RATE_IT", 52,
                 b.PanelCall(&GameUIManager::m_Grade, &GradePanel::GradeIt));
    b.TextButton("Later", frame, {0, -250, 0}, {400, 96}, "button_secondary", "LATER", 44,
                 b.PanelCall(&GameUIManager::m_Grade, &GradePanel::GradeLater));
    auto& panel = b.Finish<GradePanel>(root, "Grade", &GameUIManager::m_Grade);
    panel.m_Stars = std::move(stars);
    panel.m_Enable = "icon_star_on";
    panel.m_Disable = "icon_star_off";
    // Init comes last, after the stars and both picture names are in place.
    panel.Init();
}

}  // namespace ui::scene
