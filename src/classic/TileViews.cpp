/*
 * Creates the on-screen object for a board tile and finds it again by tile id, the one link
 * between the two, so a view list may be in any order.
 */
#include "classic/TileViews.h"

#include "classic/tileBlockItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace classic {

tileBlockItem& MakeTileView(engine::Engine& engine, engine::GameObject* parent,
                            engine::GameObject* tileTemplate, const Tile& tile) {
    engine::GameObject& object = tileTemplate != nullptr ? engine.Instantiate(*tileTemplate, parent)
                                                         : engine.CreateObject("tile", parent);
    object.SetActive(true);
    auto* view = object.GetComponent<tileBlockItem>();
    if (view == nullptr) {
        view = &object.AddComponent<tileBlockItem>();
    }
    // A copy's references still name the template's pieces: point them at its own.
    view->TileImage = object.GetComponent<engine::Image>();
    engine::GameObject* label = object.Find("Number");
    view->numberText = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    view->tileId = tile.id;
    // Comes after the image and label are set, because SetNumber restyles the tile through them.
    view->SetNumber(tile.number);
    return *view;
}

tileBlockItem* FindTileView(const TileViewList& views, TileId id) {
    for (const auto& ref : views) {
        // The reference is tested before it is followed, so empty entries in the list are skipped.
        if (ref && ref->tileId == id) {
            return ref.Get();
        }
    }
    return nullptr;
}

// The board drives the loop, so its order decides the result. A tile without a view is left out,
// which can make the list shorter than the board's.
TileViewList InBoardOrder(const Board& board, const TileViewList& views) {
    TileViewList ordered;
    for (const Tile& tile : board.allTile()) {
        if (tileBlockItem* view = FindTileView(views, tile.id)) {
            ordered.emplace_back(view);
        }
    }
    return ordered;
}

}  // namespace classic
