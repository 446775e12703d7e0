// The classic mode's save string: a save that is read holds a board that plays.
#include "FuzzInput.h"
#include "classic/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tiles = classic::ParseSave(fuzz::Text(data, size));
    if (!tiles) {
        return 0;
    }
    classic::Board board;
    for (const classic::SavedTile& tile : *tiles) {
        if (board.Place(tile.index, tile.number) == 0) {
            __builtin_trap();  // a save that reads must place every tile
        }
    }
    for (const auto direction : {classic::MoveDirection::Left, classic::MoveDirection::Up,
                                 classic::MoveDirection::Right, classic::MoveDirection::Down}) {
        board.Move(direction);
        if (!classic::ParseSave(classic::SaveString(board))) {
            __builtin_trap();  // and every board it leads to saves readably
        }
    }
    return 0;
}
