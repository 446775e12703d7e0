#pragma once
// A cell of the classic board: its place, and the tiles that occupy it after the current
// move (two while a merge into it is pending).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace classic {

class tileBlockItem;

class blockBgItem : public engine::Cloneable<blockBgItem> {
public:
    int index = 0;
    int col = 0;
    int row = 0;
    std::vector<engine::Ref<tileBlockItem>> currentTile;

    [[nodiscard]] bool isEmpty() const { return currentTile.empty(); }
    [[nodiscard]] bool canMerge() const { return currentTile.size() < 2; }
    /// The tile now belongs to this cell.
    void setTile(tileBlockItem& tile);
};

}  // namespace classic
