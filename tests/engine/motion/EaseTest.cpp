/*
 * The easing curves are checked by rules that hold for all of them, by a few exact values, and by
 * turning names into curves and back. The loops go through the enum by index, so they rely on its
 * values running from 0 without gaps and on each family lying together as In, Out, InOut. A new
 * curve that keeps this order is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

// The cast checks nothing, so the index has to stay below kEaseCount.
Ease At(int index) {
    return static_cast<Ease>(index);
}

// Each family as In, Out, InOut, in table order after Linear.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

std::vector<Family> Families() {
    std::vector<Family> families;
    // Index 0 is Linear and belongs to no family, so the groups are 1 to 3, 4 to 6 and so on.
    // Testing i + 2 keeps the last group from reading past the end.
    for (int i = 1; i + 2 < engine::kEaseCount; i += 3) {
        families.push_back({At(i), At(i + 1), At(i + 2)});
    }
    return families;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        SCOPED_TRACE(std::string(engine::EaseName(At(i))));
        EXPECT_EQ(Evaluate(At(i), 0.f), 0.f);
        EXPECT_EQ(Evaluate(At(i), 1.f), 1.f);
        EXPECT_EQ(Evaluate(At(i), -0.5f), 0.f);  // outside 0..1 clamps
        EXPECT_EQ(Evaluate(At(i), 2.f), 1.f);
        // Close to the ends the curves meet their end values (no jump at the clamp).
        EXPECT_NEAR(Evaluate(At(i), 1e-6f), 0.f, 2e-3f);
        EXPECT_NEAR(Evaluate(At(i), 1 - 1e-6f), 1.f, 2e-3f);
    }
}

TEST(EaseTest, OutIsInMirroredAndInOutIsPointSymmetric) {
    // Catches swapped or misnamed table entries and wrong constants in one branch.
    for (const Family& f : Families()) {
        SCOPED_TRACE(std::string(engine::EaseName(f.in)));
        // "InOut" also begins with "In", so the first check alone would not notice those two being
        // exchanged. The symmetry checks below have to catch that.
        ASSERT_EQ(engine::EaseName(f.in).substr(0, 2), "In");
        ASSERT_EQ(engine::EaseName(f.out).substr(0, 3), "Out");
        ASSERT_EQ(engine::EaseName(f.inOut).substr(0, 5), "InOut");
        for (float t = 0.05f; t < 1.f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-4f) << "t=" << t;
        }
        // The mirror rule still holds if In and Out are swapped, so their order is checked
        // separately. For the quadratic pair the values are 0.0625 and 0.4375.
        EXPECT_LT(Evaluate(f.in, 0.25f), Evaluate(f.out, 0.25f));
    }
}

TEST(EaseTest, KnownPoints) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    // The first half of the curve is 4 * t^3, and 4 * 0.015625 = 0.0625.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5f), 0.70710677f, 1e-6f);
    // The first fall of the bounce lands here: 7.5625 * (1 / 2.75)^2 = 1.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.f, 1e-5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.f);  // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        EXPECT_EQ(engine::ParseEase(engine::EaseName(At(i))), At(i));
    }
    EXPECT_EQ(engine::ParseEase("InOutBack"), Ease::InOutBack);
    // Names are matched with their case, and an unknown one gives an empty result, not a default
    // curve.
    EXPECT_FALSE(engine::ParseEase("outquad").has_value());
    EXPECT_FALSE(engine::ParseEase("").has_value());
}

}  // namespace
