// The tutorial of a first game: the pulsing overlay, the shot that always goes into the
// centre column, and completion kept across a restart.

#include <gtest/gtest.h>

#include "core/nextvalue/Next.h"
#include "core/tutorial/Course.h"
#include "redpacket/RedPacketManager.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

class CourseTest : public ShooterSceneTest {
protected:
    // The argument includes inactive objects: finishing the tutorial deactivates this one, and the
    // tests still need to read its state afterwards.
    Course& course() { return *engine().FindObjectOfType<Course>(true); }
};

TEST_F(CourseTest, FirstStartPulsesTheHandAndKeepsTheBoardStill) {
    ASSERT_EQ(play().State(), GameState::CourseHandle);
    EXPECT_TRUE(course().gameObject().activeSelf());
    EXPECT_TRUE(course().m_Play);
    EXPECT_EQ(play().m_Next->Value(), 2);
    EXPECT_FALSE(redpacket::RedPacketManager::Instance(engine())->WidgetShown());
    // The scale is sampled before the frames run, so any difference after ten of them comes from
    // the pulse.
    const float scale = course().m_Finger->transform.localScale.x;
    engine().RunFrames(10);
    EXPECT_NE(course().m_Finger->transform.localScale.x, scale);
    EXPECT_EQ(play().DownValue(), 0);
}

// The finger is over column 4 and the waiting brick follows it there, yet the shot lands in column
// 2. Pressing stops the hand but leaves the overlay active; releasing fires the shot, hides the
// overlay, stores completion and moves the state to Handle.
TEST_F(CourseTest, TutorialShotGoesIntoTheCentreColumnAndHandsOverControl) {
    Press({ScreenX(4), kPlayY});
    EXPECT_EQ(play().m_Next->Index(), 4);
    EXPECT_FALSE(course().m_Play);
    EXPECT_TRUE(course().gameObject().activeSelf());
    Release({ScreenX(4), kPlayY});

    EXPECT_EQ(play().m_BricksDic[2].size(), 1u);
    EXPECT_EQ(play().m_BricksDic[4].size(), 0u);
    EXPECT_EQ(play().m_BricksDic[2][0]->m_Number, 2);
    EXPECT_EQ(play().State(), GameState::Handle);
    EXPECT_FALSE(course().gameObject().activeSelf());
    EXPECT_TRUE(store().Course());
    EXPECT_EQ(engine().prefs().GetInt("COURSE", 0), 1);
    EXPECT_EQ(engine().prefs().GetInt("C_PROCESSFIRSTSHOOT", 0), 1);

    // A second shot right away is accepted; every value stays 2 only until now.
    TapColumn(2);
    EXPECT_EQ(play().m_BricksDic[2].size(), 2u);
    EXPECT_EQ(play().State(), GameState::Tween);
}

// The touch is released as well, so a complete tap at height 1900 must neither shoot nor end the
// tutorial.
TEST_F(CourseTest, TouchAboveThePlayAreaDoesNotStopTheHand) {
    TapAt({ScreenX(2), 1900});
    EXPECT_TRUE(course().m_Play);
    EXPECT_EQ(BrickCount(), 0);
    EXPECT_EQ(play().State(), GameState::CourseHandle);
}

// The tap is on column 1, so completion does not depend on aiming at the centre. Restart then
// shows that it was read back from storage.
TEST_F(CourseTest, CompletedTutorialStartsLaterGamesWithThePrompt) {
    TapColumn(1);
    Restart();
    EXPECT_EQ(play().State(), GameState::StartWait);
    EXPECT_FALSE(course().gameObject().activeSelf());
}

}  // namespace
}  // namespace core::testing
