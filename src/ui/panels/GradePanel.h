#pragma once
// The rating panel: five stars the player taps, the rating control and "later". A star
// choice or the rating control hands the number of stars to the flow controller.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/panels/GameShow.h"

namespace ui {

class GradePanel : public engine::Cloneable<GradePanel, GameShow> {
public:
    int m_StarCount = 5;
    std::vector<engine::Ref<engine::Image>> m_Stars;
    /// Picture names of a chosen and an unchosen star, looked up in the skin in use.
    std::string m_Enable;
    std::string m_Disable;

    /// Closed at once, five stars chosen.
    void Init() override;
    /// Chooses the first `count` stars and rates with them.
    void ChooseStar(int count);
    /// Rates with the stars chosen.
    void GradeIt();
    /// Closes the panel without rating.
    void GradeLater();

private:
    void ShowStars();
};

}  // namespace ui
