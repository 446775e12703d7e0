// The save string under "blockIndexAndNumber": its exact form and its safe reading.

#include "classic/SaveFormat.h"

#include <gtest/gtest.h>

namespace classic {
namespace {

TEST(SaveString, PairsInAllTileOrder) {
    Board board;
    board.Place(0, 2);
    board.Place(5, 4);
    board.Place(15, 2);
    EXPECT_EQ(SaveString(board), "0,2|5,4|15,2");
    EXPECT_EQ(SaveString(Board{}), "");
}

TEST(SaveString, ReadsBackWhatItWrote) {
    Board board;
    board.Place(7, 2);
    board.Place(2, 1024);
    board.Place(12, 8);
    board.Move(MoveDirection::Down);
    const auto tiles = ParseSave(SaveString(board));
    ASSERT_TRUE(tiles.has_value());
    ASSERT_EQ(tiles->size(), board.allTile().size());
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        EXPECT_EQ((*tiles)[i], (SavedTile{board.allTile()[i].index, board.allTile()[i].number}));
    }
}

TEST(ParseSave, RefusesWhatNoSaveLooksLike) {
    const char* unreadable[] = {
        "",              // no tile
        "0,2|",          // trailing separator
        "|0,2",          // empty pair
        "0,2|5",         // half a pair
        "a,2",           // not a number
        "0,2,4",         // three numbers
        " 0,2",          // stray space
        "16,2",          // cell outside the board
        "-1,2",          // cell outside the board
        "3,2|3,4",       // cell named twice
        "0,1",           // below 2
        "0,0",           // below 2
        "0,-4",          // below 2
        "0,6",           // not a doubling value
        "0,262144",      // more than a board can hold
        "0,99999999999"  // does not fit an int
    };
    for (const char* text : unreadable) {
        EXPECT_FALSE(ParseSave(text).has_value()) << text;
    }
}

TEST(ParseSave, ReadsEveryCellAndTheLargestValue) {
    const auto tiles = ParseSave("15,131072|0,2");
    ASSERT_TRUE(tiles.has_value());
    EXPECT_EQ(*tiles, (std::vector<SavedTile>{{15, 131072}, {0, 2}}));
}

}  // namespace
}  // namespace classic
