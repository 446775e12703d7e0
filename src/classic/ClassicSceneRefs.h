#pragma once
// The objects of the classic scene that its controller drives (panels, the tile template and
// parent, labels, icons), set when the scene is built. Apart, so that the pieces that show one
// of them (the game-over panel) need not know the controller.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationLable.h"

namespace engine {
class GameObject;
}

namespace classic {

/// The scene objects the controller drives, set when the scene is built.
struct ClassicSceneRefs {
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> tilesParent;   ///< tiles live here, over the cells
    engine::Ref<engine::GameObject> tileTemplate;  ///< cloned for every tile
    engine::Ref<engine::GameObject> howToPanel;
    engine::Ref<engine::GameObject> ratingPanel;
    engine::Ref<engine::GameObject> quitPanel;
    /// The short note that pops up ("coming soon", "no saved game") and its text.
    engine::Ref<engine::GameObject> note;
    engine::Ref<localization::LocalizationLable> noteText;
    std::vector<engine::Ref<engine::Image>> ratingStars;
    engine::Ref<engine::Image> gameOverStar;
    engine::Ref<localization::LocalizationLable> gameOverCaption;
    engine::Ref<engine::Text> gameOverScore;
    engine::Ref<engine::Text> pauseScore;
    std::vector<engine::Ref<engine::Image>> soundImages;  ///< the effect switch icons
    std::vector<engine::Ref<engine::Image>> musicImages;  ///< the music switch icons
};

}  // namespace classic
