// The descent's arithmetic at its limits: a step from a broken speed or clock, the push-back
// at the top, and the bottom check of a board whose root is not a number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/playloop/Descent.h"

namespace core::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(DescentTest, AStepThatIsNoNumberLeavesTheBoardWhereItWas) {
    struct Case {
        float speed;
        float deltaTime;
    };
    for (const Case& t : {Case{kNaN, 1 / 30.f}, Case{kInf, 1 / 30.f}, Case{2, kNaN}, Case{2, kInf},
                          Case{std::numeric_limits<float>::max(), 1000}}) {
        EXPECT_EQ(Descend(40, t.speed, t.deltaTime), 40) << t.speed << " × " << t.deltaTime;
    }
    EXPECT_FLOAT_EQ(Descend(40, 2, 0.5f), 46);
}

TEST(DescentTest, PushBacksStopAtTheTop) {
    EXPECT_EQ(PushBack(5, 12), 0);
    EXPECT_EQ(PushBack(0, 0), 0);
    EXPECT_FLOAT_EQ(PushBack(30, 12), 18);
}

TEST(DescentTest, TheRootFollowsTheWholePartOfTheDescent) {
    engine::Vec3 at{};
    for (int frame = 0; frame < 60; ++frame) {
        at = FollowDescent(at, 20.9f);
    }
    EXPECT_NEAR(at.y, -20, 1e-3);
}

TEST(DescentTest, ARootThatIsNoNumberHasReachedTheBottom) {
    EXPECT_TRUE(ReachedBottom(kNaN, 0));
    EXPECT_FALSE(ReachedBottom(0, 7));
    EXPECT_TRUE(ReachedBottom(0, 8));
}

}  // namespace
}  // namespace core::testing
