// `--screenshot` as the command line runs it: a picture that cannot be written is an error
// with a message and exit status 1, never a silent success.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/Options.h"
#include "support/DeadAddress.h"
#include "support/TempDir.h"

namespace {

int RunWithScreenshot(const std::filesystem::path& data, const std::filesystem::path& screenshot) {
    app::Options options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = data;
    options.screenshot = screenshot;
    options.server = support::DeadBaseUrl();
    return app::RunGame(options);
}

TEST(ScreenshotTest, AFullDiskIsAnErrorWithAMessage) {
    support::TempDir dir{"screenshot"};
    testing::internal::CaptureStderr();
    const int status = RunWithScreenshot(dir / "data", "/dev/full");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("the screenshot /dev/full could not be written"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Screen capture: cannot write /dev/full"), std::string::npos) << errors;

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWithScreenshot(dir / "data", dir / "shots" / "home.png"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_GT(std::filesystem::file_size(dir / "shots" / "home.png"), 1000u);
    EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "home.png.tmp"));
}

}  // namespace
