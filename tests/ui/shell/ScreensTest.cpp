// The screens as a player meets them: home at the start, the store, settings, language.

#include "ShellFixture.h"

namespace {

TEST_F(ShellTest, TheGameOpensOnTheHomeScreenWithTheBoardBehindIt) {
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_FALSE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, core::GameState::None);
    EXPECT_TRUE(Object("Canvas/Content").activeSelf());
    for (const std::string& p : problems) {
        ADD_FAILURE() << p;
    }
}

}  // namespace
