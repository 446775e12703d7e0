/*
 * Stamps a cell's place onto a tile and adds it beside earlier occupants.
 */
#include "classic/blockBgItem.h"

#include "classic/tileBlockItem.h"

namespace classic {

void blockBgItem::setTile(tileBlockItem& tile) {
    tile.col = col;
    tile.row = row;
    tile.index = index;
    currentTile.emplace_back(&tile);
}

}  // namespace classic
