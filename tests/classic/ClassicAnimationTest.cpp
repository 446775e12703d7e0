// The tile animations on the frame clock: slide, grow-in and the merge pulse.

#include <gtest/gtest.h>

#include <algorithm>

#include "classic/blockBgItem.h"
#include "classic/tileBlockItem.h"
#include "support/ClassicSceneFixture.h"

namespace classic::testing {
namespace {

using engine::Key;

// Steps the scene frame by frame and reads the tiles' transforms at chosen moments to check
// position, scale and removal. A test stores a save first, because the scene reads it when it
// starts, and lets the tiles finish growing before it presses a key. TileOn looks a tile up by its
// logical cell, which changes as soon as the move is made while the object is still sliding, so
// tests fetch their tile pointers before the press.
class ClassicAnimationTest : public ClassicSceneTest {
protected:
    tileBlockItem* TileOn(int index) {
        for (const auto& tile : gm().allTile) {
            if (tile && tile->index == index) {
                return tile.Get();
            }
        }
        return nullptr;
    }
    engine::Vec3 CellAt(int index) {
        // Local coordinates, to be compared directly with a tile's own localPosition.
        return gm().allTileBgList[static_cast<std::size_t>(index)]->gameObject().transform.localPosition;
    }
};

TEST_F(ClassicAnimationTest, ResumedTilesGrowInOverTheAppearTime) {
    Saved("5,2", 1);
    // Opens the scene by hand because Enter runs three frames, which would skip the moment when
    // the tile is placed but has not grown.
    RegisterClassicScene(engine());
    engine().LoadScene(kSceneName);
    engine().RunFrame();  // the scene starts: the tile is placed at scale 0
    tileBlockItem* tile = TileOn(5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject().transform.localPosition, CellAt(5));
    engine().RunFrames(4);  // 0.13 s of 0.3 s
    const float midway = tile->gameObject().transform.localScale.x;
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 1.0f);
    // Ten frames after placement, about 0.33 s, is past the 0.3 s of growth.
    engine().RunFrames(6);
    EXPECT_FLOAT_EQ(tile->gameObject().transform.localScale.x, 1.0f);
}

TEST_F(ClassicAnimationTest, SlideTakesTheStepTime) {
    Saved("3,2", 1);
    Enter();
    engine().RunFrames(10);  // grown in
    tileBlockItem* tile = TileOn(3);
    Press(Key::Left);  // three cells: 0.174 s
    EXPECT_EQ(tile->index, 0);
    EXPECT_EQ(tile->moveStep, 3);
    // Press has already run one frame, so this is about 0.1 s into the slide: between the two
    // cells. Five more frames bring it to about 0.27 s, past the end.
    engine().RunFrames(2);
    const float x = tile->gameObject().transform.localPosition.x;
    EXPECT_LT(x, CellAt(3).x);
    EXPECT_GT(x, CellAt(0).x);
    engine().RunFrames(5);
    EXPECT_EQ(tile->gameObject().transform.localPosition, CellAt(0));
}

TEST_F(ClassicAnimationTest, MergePulseSwellsShrinksAndRemovesTheStandingTile) {
    Saved("0,2|3,2", 1);
    Enter();
    engine().RunFrames(10);
    tileBlockItem* standing = TileOn(0);
    tileBlockItem* incoming = TileOn(3);
    // The reference turns false once the object is destroyed. The plain `standing` pointer could
    // not show that and must not be used after the merge.
    engine::Ref<engine::GameObject> standingObject(&standing->gameObject());
    Press(Key::Left);
    EXPECT_EQ(incoming->Number(), 4) << "the value doubles at once";
    EXPECT_TRUE(incoming->merge);
    engine().RunFrames(2);  // past 0.144 × 0.25 s
    EXPECT_FALSE(standingObject) << "the tile that was there goes";
    float largest = 0;
    for (int i = 0; i < 4; ++i) {  // up to 0.17 s: swelling to 1.2 over 0.144 s
        engine().RunFrame();
        // Keeps the largest scale seen, because a frame need not land exactly on the peak. That is
        // why the lower limit is 1.15 and not 1.2.
        largest = std::max(largest, incoming->gameObject().transform.localScale.x);
    }
    EXPECT_GT(largest, 1.15f);
    EXPECT_LE(largest, 1.2f + 1e-4f);
    engine().RunFrames(6);
    EXPECT_FLOAT_EQ(incoming->gameObject().transform.localScale.x, 1.0f);
    EXPECT_EQ(incoming->gameObject().transform.localPosition, CellAt(0));
}

}  // namespace
}  // namespace classic::testing
