#pragma once
// A tile on screen: its value label and coloured face, the cell it belongs to, and its
// slide, grow-in and merge pulse.

#include "classic/Board.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace classic {

class tileBlockItem : public engine::Cloneable<tileBlockItem> {
public:
    // Rule fields, mirrored from the board after each change.
    int number = 0;
    int index = 0;
    int col = 0;
    int row = 0;
    int moveStep = 0;
    bool merge = false;
    TileId tileId = 0;  ///< the board tile this object shows

    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Image> TileImage;

    [[nodiscard]] int Number() const { return number; }
    /// Stores the value and restyles the tile: the label always shows the value; the face
    /// takes the style of the value, or keeps its colour when the table has no entry for it.
    void SetNumber(int v);

    /// Slides to `target` over `seconds` unless already there; false when it was there.
    /// A merging tile does not slide here: its cell's merge pulse moves it.
    bool MoveTo(engine::Vec3 target, float seconds);
    /// Appears at `position` growing from nothing over `seconds`.
    void GrowIn(engine::Vec3 position, float seconds);
    /// Moves to `target` while swelling to 1.2 over `swell` seconds, then shrinks back to 1
    /// over `shrink` seconds (cubic ease-in) from `shrinkStart` seconds on.
    void Pulse(engine::Vec3 target, float swell, float shrinkStart, float shrink);
    /// Removes the tile's object after `seconds`.
    void DestroyAfter(float seconds);
};

}  // namespace classic
