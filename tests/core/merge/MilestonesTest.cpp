// The milestone table at every value and panel count: each text once, in order, and none
// once a later one has shown.

#include <gtest/gtest.h>

#include <string>

#include "core/merge/Milestones.h"

namespace core::testing {
namespace {

TEST(MilestonesTest, EachTextOnceAndNoneAfterALaterOne) {
    struct Case {
        int largest;
        int shown;
        const char* key;  // null: no panel
        int becomes;
    };
    for (const Case& t : {
             Case{1024, 0, nullptr, 0},
             Case{2048, 0, "SPEEDLEVELUP", 1},
             Case{2048, 1, nullptr, 0},
             Case{2048, 2, nullptr, 0},
             Case{4096, 0, "SPEEDLEVELUP2", 2},
             Case{4096, 1, "SPEEDLEVELUP2", 2},
             Case{4096, 2, nullptr, 0},
             Case{8192, 0, "SPEEDLEVELUP3", 2},
             Case{8192, 1, nullptr, 0},  // the 2048 panel came first: the last one never shows
             Case{16384, 0, "SPEEDLEVELUP3", 2},
         }) {
        const auto milestone = MilestoneFor(t.largest, t.shown);
        const std::string label = std::to_string(t.largest) + " after " + std::to_string(t.shown);
        if (t.key == nullptr) {
            EXPECT_FALSE(milestone.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(milestone.has_value()) << label;
        EXPECT_STREQ(milestone->key, t.key) << label;
        EXPECT_EQ(milestone->shown, t.becomes) << label;
    }
}

}  // namespace
}  // namespace core::testing
