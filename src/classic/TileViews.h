#pragma once
// The board's tiles on screen: the view made for a tile from the scene's template, the view
// that shows a tile, and the views kept in the board's order (the order of the save string).
// Apart from the controller, which decides when tiles come and go, not how they are shown.

#include <vector>

#include "classic/Board.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace classic {

class tileBlockItem;

using TileViewList = std::vector<engine::Ref<tileBlockItem>>;

/// A shown copy of `tileTemplate` (a plain object without one) under `parent`, showing `tile`.
[[nodiscard]] tileBlockItem& MakeTileView(engine::Engine& engine, engine::GameObject* parent,
                                          engine::GameObject* tileTemplate, const Tile& tile);
/// The view of the tile `id`, or null.
[[nodiscard]] tileBlockItem* FindTileView(const TileViewList& views, TileId id);
/// The views in the board's order; those of tiles no longer on the board drop out.
[[nodiscard]] TileViewList InBoardOrder(const Board& board, const TileViewList& views);

}  // namespace classic
