#pragma once
// The tile style table of the classic scene, and the fitting of the game canvas and the
// red-packet canvas to the screen shape (again on every resize), with the red-packet buttons
// put on the board.

#include <vector>

#include "classic/TileStyle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace classic {

class OldGameManager;

/// Screens at most this much taller than wide are fitted by height (tablet shapes).
inline constexpr float kPadAspect = 1.4f;
/// Reference width of the red-packet canvas on phone shapes.
inline constexpr float kPhoneRedCanvasWidth = 916;
inline constexpr float kRedButtonScale = 0.85f;
inline constexpr float kPlacementDelay = 0.01f;

class TileStyleHolder
    : public engine::Cloneable<TileStyleHolder, foundation::SceneSingleton<TileStyleHolder>> {
public:
    std::vector<TileStyle> TileStyles;
    engine::Ref<OldGameManager> gm;
    engine::Ref<engine::CanvasScaler> redCanvas;
    engine::Ref<engine::CanvasScaler> gameCanvas;

    /// Matches both canvases to the screen shape (height on tablets, width on phones).
    void FitCanvases();
    /// Puts the red-packet advert and cash buttons on the board's anchor.
    void PlaceRedPacketButtons();

protected:
    void Start() override;
    /// A resized screen is fitted again, and the red-packet buttons follow the board.
    void Update() override;

private:
    [[nodiscard]] engine::GameObject* Anchor() const;
    /// The scaler on the red-packet manager's parent, else on the canvas tagged "RedCanvas".
    [[nodiscard]] engine::CanvasScaler* FindRedCanvas() const;
    engine::Routine PlaceRedPacketButtonsLater();

    /// The screen size the canvases were last fitted to.
    engine::Vec2 fittedTo_{};
};

}  // namespace classic
