// Where the game finds its packaged resources: installed beside its executable (wherever the
// prefix was moved), then $TWOFOLD_ASSETS, then the source tree for the build's own executable.

#include "app/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/TempDir.h"

namespace app {
namespace {

struct AssetsCase {
    const char* name;
    const char* executable;           ///< under the test's folder; "" when it cannot be told
    const char* environment;          ///< under the test's folder; "" when unset
    const char* found;                ///< under the test's folder; "" when none
    std::vector<std::string> looked;  ///< "T/..." for a place under the test's folder
};

class FindAssetsDirTest : public ::testing::TestWithParam<AssetsCase> {
protected:
    void SetUp() override {
        for (const char* folder : {"opt/share/twofold", "elsewhere", "build-tree/source/assets"}) {
            std::filesystem::create_directories(root_ / folder / "Configs");
        }
        std::filesystem::create_directories(root_ / "empty");
    }
    [[nodiscard]] std::filesystem::path In(const char* part) const {
        return *part == '\0' ? "" : root_ / part;
    }
    /// A place as the search names it: "T/..." is under the test's folder.
    [[nodiscard]] std::string Named(const std::string& place) const {
        return place.starts_with("T/") ? root_.path().string() + place.substr(1) : place;
    }

    support::TempDir root_{"assets"};
};

TEST_P(FindAssetsDirTest, LooksInItsOrderAndSaysWhere) {
    const AssetsCase& c = GetParam();
    AssetsPlaces places;
    places.executable = In(c.executable);
    places.environment = In(c.environment).string();
    places.buildDir = root_ / "build-tree/build";
    places.sourceAssets = root_ / "build-tree/source/assets";
    places.fromExecutable = "../share/twofold";

    const AssetsSearch search = FindAssetsDir(places);
    EXPECT_EQ(search.found, In(c.found));
    std::vector<std::string> looked;
    for (const std::string& place : c.looked) {
        looked.push_back(Named(place));
    }
    EXPECT_EQ(search.looked, looked);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindAssetsDirTest,
    ::testing::Values(
        AssetsCase{"installed beside the executable, before the variable",
                   "opt/games/twofold",
                   "elsewhere",
                   "opt/share/twofold",
                   {"T/opt/share/twofold (installed beside the executable)"}},
        AssetsCase{
            "the variable when none is installed",
            "bare/games/twofold",
            "elsewhere",
            "elsewhere",
            {"T/bare/share/twofold (installed beside the executable)", "T/elsewhere ($TWOFOLD_ASSETS)"}},
        AssetsCase{
            "the source tree for the build's own executable",
            "build-tree/build/src/app/twofold",
            "",
            "build-tree/source/assets",
            {"T/build-tree/build/src/share/twofold (installed beside the executable)",
             "$TWOFOLD_ASSETS (not set)", "T/build-tree/source/assets (the source tree of this build)"}},
        AssetsCase{"an installed game never reaches the source tree",
                   "bare/games/twofold",
                   "",
                   "",
                   {"T/bare/share/twofold (installed beside the executable)", "$TWOFOLD_ASSETS (not set)"}},
        AssetsCase{"a variable naming no resources is named",
                   "bare/games/twofold",
                   "empty",
                   "",
                   {"T/bare/share/twofold (installed beside the executable)", "T/empty ($TWOFOLD_ASSETS)"}},
        AssetsCase{"an executable whose path cannot be read",
                   "",
                   "",
                   "",
                   {"beside the executable (its path cannot be read)", "$TWOFOLD_ASSETS (not set)"}}),
    support::CaseName{});

}  // namespace
}  // namespace app
