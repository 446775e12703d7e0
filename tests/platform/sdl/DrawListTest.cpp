// The regions where two listed frames draw differently: what a kept picture draws again.
#include "platform/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"

namespace platform_sdl {
namespace {

SDL_Texture* const kPicture = reinterpret_cast<SDL_Texture*>(0x1000);  // compared, never drawn
SDL_Texture* const kOther = reinterpret_cast<SDL_Texture*>(0x2000);

DrawCall Copy(float x, float y, float w, float h, SDL_Texture* texture = kPicture, double angle = 0) {
    return {texture, {0, 0, 10, 10}, {x, y, w, h}, {255, 255, 255, 255}, angle, SDL_FLIP_NONE, {}};
}

DrawList ListOf(std::vector<DrawCall> calls) {
    DrawList list;
    list.calls = std::move(calls);
    return list;
}

struct RegionCase {
    const char* name;
    std::vector<DrawCall> before;
    std::vector<DrawCall> after;
    std::vector<SDL_Rect> regions;  // as merged, in order
};

class ChangedRegionsTable : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ChangedRegionsTable, CoverWhatDrawsDifferentlyAndNothingElse) {
    const RegionCase& c = GetParam();
    const std::vector<SDL_Rect> regions = ChangedRegions(ListOf(c.before), ListOf(c.after), 2);
    ASSERT_EQ(regions.size(), c.regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_EQ(regions[i].x, c.regions[i].x) << i;
        EXPECT_EQ(regions[i].y, c.regions[i].y) << i;
        EXPECT_EQ(regions[i].w, c.regions[i].w) << i;
        EXPECT_EQ(regions[i].h, c.regions[i].h) << i;
    }
}

const DrawCall kBackground = Copy(0, 0, 540, 960);

INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedRegionsTable,
    ::testing::Values(
        RegionCase{"Same", {kBackground, Copy(10, 10, 20, 20)}, {kBackground, Copy(10, 10, 20, 20)}, {}},
        // Where it was and where it is, each a pixel wider for smoothing.
        RegionCase{"Moved",
                   {kBackground, Copy(10, 10, 20, 20), Copy(300, 300, 10, 10)},
                   {kBackground, Copy(100, 10, 20, 20), Copy(300, 300, 10, 10)},
                   {{9, 9, 22, 22}, {99, 9, 22, 22}}},
        RegionCase{"OtherPictureInPlace",
                   {kBackground, Copy(10.5f, 10, 20, 20)},
                   {kBackground, Copy(10.5f, 10, 20, 20, kOther)},
                   {{9, 9, 23, 22}}},
        RegionCase{"AddedOnTop", {kBackground}, {kBackground, Copy(50, 60, 10, 10)}, {{49, 59, 12, 12}}},
        RegionCase{"Overlapping",
                   {kBackground, Copy(10, 10, 20, 20)},
                   {kBackground, Copy(20, 10, 20, 20)},
                   {{9, 9, 32, 22}}},
        // Turned by 90 degrees about its centre, 10 wide and 40 high covers 40 wide and 10 high
        // (84…126 × 114…126 with the margin): with where it was, one cross-shaped region's box.
        RegionCase{"Turned",
                   {kBackground, Copy(100, 100, 10, 40, kPicture, 0)},
                   {kBackground, Copy(100, 100, 10, 40, kPicture, 90)},
                   {{84, 99, 42, 42}}},
        // Three changes far apart, two regions at most: the two nearest share one.
        RegionCase{"AtMostTwo",
                   {kBackground, Copy(0, 0, 10, 10), Copy(20, 0, 10, 10), Copy(500, 900, 10, 10)},
                   {kBackground, Copy(0, 0, 10, 10, kOther), Copy(20, 0, 10, 10, kOther),
                    Copy(500, 900, 10, 10, kOther)},
                   {{-1, -1, 32, 12}, {499, 899, 12, 12}}}),
    support::CaseName{});

TEST(ChangedRegions, AFanCountsByItsPointsAndAListOfAnotherLengthByAllItsChangedCalls) {
    DrawList before = ListOf({kBackground});
    DrawList after = ListOf({kBackground});
    DrawCall fan = Copy(0, 0, 0, 0);
    fan.geometry = DrawGeometry{0, 3, 0, 3};
    after.vertices = {{{200, 300}, {255, 255, 255, 255}, {0, 0}},
                      {{260, 300}, {255, 255, 255, 255}, {1, 0}},
                      {{200, 350}, {255, 255, 255, 255}, {0, 1}}};
    after.indices = {0, 1, 2};
    after.calls.push_back(fan);
    const std::vector<SDL_Rect> regions = ChangedRegions(before, after);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].x, 199);
    EXPECT_EQ(regions[0].y, 299);
    EXPECT_EQ(regions[0].w, 62);
    EXPECT_EQ(regions[0].h, 52);
    // The same fan with one point moved is a change; with its points as they were it is not.
    DrawList moved = after;
    moved.vertices[1].position.x = 270;
    EXPECT_EQ(ChangedRegions(after, moved).size(), 1u);
    EXPECT_TRUE(ChangedRegions(after, after).empty());
}

TEST(ChangesAreSlow, ACreepATurnAtItsCornersOrACountIsSlowAJumpOrANewCallIsNot) {
    const DrawList still = ListOf({kBackground, Copy(100, 100, 80, 20), Copy(300, 300, 40, 40)});
    const auto with = [&still](std::size_t i, DrawCall call) {
        DrawList changed = still;
        changed.calls[i] = call;
        return changed;
    };
    EXPECT_TRUE(ChangesAreSlow(still, still, 2));
    EXPECT_TRUE(ChangesAreSlow(still, with(1, Copy(101.5f, 99, 80, 20)), 2));
    EXPECT_TRUE(ChangesAreSlow(still, with(2, Copy(300, 300, 40, 40, kOther)), 2)) << "a count in place";
    // 80 × 20 turned by one degree: its corners go 0.7 pixels; by five degrees, 3.6.
    EXPECT_TRUE(ChangesAreSlow(still, with(1, Copy(100, 100, 80, 20, kPicture, 1)), 2));
    EXPECT_FALSE(ChangesAreSlow(still, with(1, Copy(100, 100, 80, 20, kPicture, 5)), 2));
    EXPECT_FALSE(ChangesAreSlow(still, with(1, Copy(110, 100, 80, 20)), 2)) << "a jump";
    EXPECT_FALSE(ChangesAreSlow(still, with(1, Copy(100, 100, 90, 20)), 2)) << "grown at one edge";
    DrawList more = still;
    more.calls.push_back(Copy(0, 0, 1, 1));
    EXPECT_FALSE(ChangesAreSlow(still, more, 2)) << "something came";
}

}  // namespace
}  // namespace platform_sdl
