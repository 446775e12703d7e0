#pragma once
// Where the back key leads from the panels that are open: one step, decided from the panel
// registry alone, for the flow controller to take. Apart from the flow so that the order in
// which open panels answer the back key is one table, read without the journeys it starts.

namespace ui {

class GameUIManager;
class SettingBtns;

enum class BackStep {
    Nothing,            ///< a screen is changing: as a tap, nothing
    FoldSettings,       ///< the settings fold-out of home or game over folds first
    CloseWatch,         ///< the coin video's panel closes
    CloseGrade,         ///< the rating panel closes
    CloseStore,         ///< the store closes
    AchievementGoesOn,  ///< the achievement is acknowledged, the game goes on
    Resume,             ///< the pause panel's game goes on
    DeclineOffer,       ///< leaving the continue offer declines it
    HomeFromGameOver,   ///< the game-over screen's way home
    Pause,              ///< no panel over the game: it pauses
};

struct BackRoute {
    BackStep step = BackStep::Nothing;
    SettingBtns* settings = nullptr;  ///< the fold-out to fold, for FoldSettings
};

/// The step the back key takes with these panels open.
[[nodiscard]] BackRoute RouteBack(GameUIManager& panels);

}  // namespace ui
