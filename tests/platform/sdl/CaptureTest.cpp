// The offscreen screen capture writes PNG files of the screen's size.
#include <SDL_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/input/Input.h"

namespace {

class CaptureTest : public RenderTest {
protected:
    CaptureTest() : RenderTest({360, 640}, {360, 640}) {
        dir_ = std::filesystem::temp_directory_path() /
               ("twofold-capture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    ~CaptureTest() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(CaptureTest, WritesAPngOfTheScreenSizeIntoANewFolder) {
    AddImage("", engine::Color::Rgb255(200, 10, 10), {0, 0}, {100, 100});
    engine_->RunFrame();
    const auto file = dir_ / "shots" / "frame.png";
    ASSERT_TRUE(capture_->CapturePng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);

    // A resized screen gives pictures of the new size.
    engine_->input().SetScreenSize({480, 320});
    engine_->RunFrame();
    ASSERT_TRUE(capture_->CapturePng(file));
    png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 320);
    SDL_FreeSurface(png);
}

TEST_F(CaptureTest, AnUnwritablePlaceFailsWithALoggedError) {
    std::filesystem::create_directories(dir_);
    const auto blocker = dir_ / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::string error;
    engine_->log().AddListener([&error](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            error = line;
        }
    });
    EXPECT_FALSE(capture_->CapturePng(blocker / "frame.png"));
    EXPECT_NE(error.find("Screen capture"), std::string::npos) << error;
}

TEST_F(CaptureTest, AnUnusableScreenSizeIsRefused) {
    engine_->input().SetScreenSize({0, 640});
    EXPECT_EQ(capture_->Render(), nullptr);
    EXPECT_FALSE(capture_->CapturePng(dir_ / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.png"));
}

}  // namespace
