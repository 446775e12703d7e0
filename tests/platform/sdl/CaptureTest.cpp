// The offscreen screen capture writes PNG files of the screen's size; the window's capture draws
// with the window's renderer, a piece after each frame shown, what the screen held when asked.
#include <SDL_image.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "platform/sdl/WindowCapture.h"
#include "support/TempDir.h"

namespace {

class CaptureTest : public RenderTest {
protected:
    CaptureTest() : RenderTest({360, 640}, {360, 640}) {}
    support::TempDir dir_{"capture"};
};

TEST_F(CaptureTest, WritesAPngOfTheScreenSizeIntoANewFolder) {
    AddImage("", engine::Color::Rgb255(200, 10, 10), {0, 0}, {100, 100});
    engine().RunFrame();
    // The folder "shots" doesn't exist yet; the capture has to create it.
    const auto file = dir_ / "shots" / "frame.png";
    ASSERT_TRUE(capture_->CapturePng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);

    // A resized screen gives pictures of the new size.
    engine().input().SetScreenSize({480, 320});
    engine().RunFrame();
    // Writes over the picture from above, so a stale file would show up by its old size of 360 by
    // 640.
    ASSERT_TRUE(capture_->CapturePng(file));
    png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 320);
    SDL_FreeSurface(png);
}

TEST_F(CaptureTest, AnUnwritablePlaceFailsWithALoggedError) {
    const auto blocker = dir_ / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // The parent of this path is a plain file, so neither a folder nor the picture can be made
    // there.
    EXPECT_FALSE(capture_->CapturePng(blocker / "frame.png"));
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "Screen capture"));
}

TEST_F(CaptureTest, AFailedWriteIsAnErrorAndLeavesTheEarlierPictureWhole) {
    AddImage("", engine::Color::Rgb255(200, 10, 10), {0, 0}, {100, 100});
    engine().RunFrame();
    const auto file = dir_ / "frame.png";
    ASSERT_TRUE(capture_->CapturePng(file));
    const auto whole = std::filesystem::file_size(file);

    EXPECT_FALSE(capture_->CapturePng("/dev/full"));  // every byte is refused, at the latest on closing
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "Screen capture: cannot write /dev/full"));

    // A disk that fills up halfway: the file is refused past its first kilobyte.
    struct sigaction ignore {};
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error the capture can handle.
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit is lowered. The hard limit stays, since an unprivileged process couldn't
    // raise it again afterwards.
    const rlimit small{1024, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = capture_->CapturePng(file);
    // Limit and signal are put back before the first expectation, as they hold for the whole
    // process and would also hit the test's own output and later tests.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(std::filesystem::file_size(file), whole);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "frame.png.tmp"));
}

TEST_F(CaptureTest, ACaptureInTheBackgroundIsDrawnAtOnceAndWrittenByAWorker) {
    engine::Image& square = AddImage("", engine::Color::Rgb255(200, 10, 10), {0, 0}, {360, 640});
    engine().RunFrame();
    const auto file = dir_ / "later" / "frame.png";
    ASSERT_TRUE(capture_->CapturePngInBackground(file));
    square.color = engine::Color::Rgb255(10, 10, 200);  // drawn already: this is not in the picture
    engine().RunFrame();
    // Waits for the worker; without it the file might not exist yet or be incomplete.
    capture_->FinishWriting();
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const Rgba middle = Pixel(rgba, 180, 320);
    // Red within 3 per channel: had the picture been drawn late, it would show {10, 10, 200}.
    EXPECT_TRUE(Near(middle, {200, 10, 10, 255}, 3)) << middle;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    // A write that fails there is logged as any other.
    ASSERT_TRUE(capture_->CapturePngInBackground("/dev/full"));
    // The call above returns true although the write fails: the failure comes up in the worker and
    // is reported through the log.
    capture_->FinishWriting();
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "Screen capture: cannot write /dev/full"));
}

TEST_F(CaptureTest, TheWindowsCaptureShowsTheScreenAsAskedThoughItIsDrawnInPiecesAfterFrames) {
    engine::Image& square = AddImage("", engine::Color::Rgb255(200, 10, 10), {0, 0}, {360, 640});
    for (int i = 0; i < 12; ++i) {
        AddImage("", engine::Color::Rgb255(10, 200, 10), {-150.0f + 25.0f * static_cast<float>(i), 280},
                 {20, 20});
    }
    ASSERT_NE(Frame(), nullptr);  // the renderer that stands in for the window's
    const auto file = dir_ / "window" / "frame.png";
    int frames = 0;
    {
        platform_sdl::WindowCapture window(engine(), *capture_->renderer());
        ASSERT_TRUE(window.CapturePngInBackground(file));
        square.color = engine::Color::Rgb255(10, 10, 200);  // asked for already: not in the picture
        while (window.drawing() && frames < 1000) {
            ASSERT_NE(Frame(), nullptr);
            window.Advance(std::chrono::nanoseconds(1));  // a piece at a time
            ++frames;
        }
        EXPECT_GT(frames, 5) << "drawn piece by piece, after the frames";
        EXPECT_FALSE(window.drawing());
    }  // the window closes: the picture is written
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(Near(Pixel(rgba, 180, 200), {200, 10, 10, 255}, 3)) << Pixel(rgba, 180, 200);
    EXPECT_TRUE(Near(Pixel(rgba, 30, 600), {10, 200, 10, 255}, 3)) << Pixel(rgba, 30, 600);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // The window's own frame went on as the scene did.
    EXPECT_TRUE(Near(Pixel(Frame(), 180, 200), {10, 10, 200, 255}, 3));
}

TEST_F(CaptureTest, AnUnusableScreenSizeIsRefused) {
    engine().input().SetScreenSize({0, 640});
    // A width of 0 leaves nothing to draw, so Render() gives null and CapturePng() fails without
    // making a file.
    EXPECT_EQ(capture_->Render(), nullptr);
    EXPECT_FALSE(capture_->CapturePng(dir_ / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.png"));
}

}  // namespace
