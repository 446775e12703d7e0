// Bricks of the scene: pending merges applied, the display rule, the merge moves and the sink.

#include <gtest/gtest.h>

#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

class BrickTest : public ShooterSceneTest {
protected:
    // A new brick waits at its column's launch position, not at the cell its row names, so a test
    // that needs it on the cell sets localPosition itself.
    Brick& Make(int value, int column = 1, int row = 0) {
        Brick* brick =
            BricksFactoryManager::Instance(engine())->CreateBrick(column, row, value, play().m_MaxValue);
        EXPECT_NE(brick, nullptr);
        return *brick;
    }
    ConfigeManagerByNewGame& skins() { return *ConfigeManagerByNewGame::Instance(engine()); }
};

// m_Count holds pending doublings: 4 doubled three times is 32. The refresh must also clear the
// count, or the second call would multiply again.
TEST_F(BrickTest, PendingMergeMultipliesByAPowerOfTwo) {
    Brick& brick = Make(4);
    EXPECT_EQ(brick.gameObject().transform.localPosition, LaunchPosition(1));
    brick.m_Count = 3;
    brick.RefreshNumber(play().m_MaxValue);
    EXPECT_EQ(brick.m_Number, 32);
    EXPECT_EQ(brick.m_Count, 0);
    brick.RefreshNumber(play().m_MaxValue);
    EXPECT_EQ(brick.m_Number, 32);
    EXPECT_EQ(brick.m_Text->text, "32");
}

TEST_F(BrickTest, DisplayRuleByValue) {
    const engine::Color dark = engine::Color::Rgb255(119, 110, 101);
    struct Case {
        int value;
        std::string label;
        bool darkLabel;
    };
    for (const Case& t :
         {Case{2, "2", true}, Case{4, "4", true}, Case{8, "8", false}, Case{-1, "-1", true}}) {
        Brick& brick = Make(t.value);
        EXPECT_EQ(brick.m_Text->text, t.label);
        // Only dark or not dark is checked; the exact colour of a light label is left open.
        EXPECT_EQ(brick.m_Text->color == dark, t.darkLabel) << t.value;
        EXPECT_EQ(brick.m_Image->sprite, skins().BrickFace());
        EXPECT_EQ(brick.m_Image->color, skins().GetColor(t.value));
    }
    // 16384 shows no number and takes the icon for -1, whereas a brick whose value is -1 keeps the
    // ordinary face with its label.
    Brick& over = Make(16384);
    EXPECT_EQ(over.m_Text->text, "");
    EXPECT_EQ(over.m_Image->sprite, skins().GetValueIcon(-1));
}

// No merge is pending and the number stays 2, so RefreshNumber must redo size and sprite even when
// the value has not changed.
TEST_F(BrickTest, NeonBricksAreLargerOnTheSameCells) {
    Brick& brick = Make(2);
    EXPECT_EQ(brick.gameObject().transform.sizeDelta.x, kBrickFace);
    store().m_UseSkinType = SkinType::NEON;
    brick.RefreshNumber(play().m_MaxValue);
    EXPECT_EQ(brick.gameObject().transform.sizeDelta.x, kNeonBrickFace);
    EXPECT_EQ(brick.m_Image->sprite, "UI/NEON/blockBg") << "the neon face, drawn to stay inside its cell";
}

// Direction 3 is up: the brick is put on row 1 and must end on row 0, with its tween over and the
// destroy mark set.
TEST_F(BrickTest, MergeMoveGoesOneCellAndMarksTheBrick) {
    Brick& brick = Make(2, 2, 1);
    brick.gameObject().transform.localPosition = CellPosition(2, 1);
    brick.MoveToCombine(3);
    EXPECT_TRUE(brick.m_Tween);
    engine().RunFrames(30);
    EXPECT_FALSE(brick.m_Tween);
    EXPECT_TRUE(brick.m_Destory);
    EXPECT_NEAR(brick.gameObject().transform.localPosition.y, RowY(0), 0.01);
}

// The destroy mark must stay off, or a brick that never moved would be treated as merged away.
TEST_F(BrickTest, UnknownMergeDirectionIsLoggedAndNothingMoves) {
    for (const int dir : {0, 5}) {
        Brick& brick = Make(2);
        brick.MoveToCombine(dir);
        EXPECT_FALSE(brick.m_Tween);
        EXPECT_FALSE(brick.m_Destory);
        EXPECT_TRUE(log().Has("Bricks.MoveToCombine dir error,value =" + std::to_string(dir)));
    }
}

TEST_F(BrickTest, SinkingBrickGoesSevenRowsDownAndIsDestroyed) {
    Brick& brick = Make(2, 0, 2);
    // The Ref tells whether the brick still exists; once it is destroyed, the plain reference may
    // no longer be used.
    engine::Ref<Brick> ref = &brick;
    brick.MoveToDeep(0.1f);
    // The index moves at once, before any frame runs: 2 + 7 = 9.
    EXPECT_EQ(brick.m_Index, 9);
    engine().RunFrames(25);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace core::testing
