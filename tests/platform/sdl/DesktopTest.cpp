// The desktop loop on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/ScreenCapture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "platform/sdl/Desktop.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class Quits : public engine::Cloneable<Quits> {
public:
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

/// Moves its object over its first three steps, then stands still; captures the screen at
/// its second step when given a file.
class Mover : public engine::Cloneable<Mover> {
public:
    std::filesystem::path capture;
    bool captured = false;

protected:
    void Update() override {
        if (++steps_ <= 3) {
            gameObject().transform.localPosition.x += 10;
        }
        if (steps_ == 2 && !capture.empty()) {
            captured = engine().screenCapture() != nullptr && engine().screenCapture()->CapturePng(capture);
        }
    }

private:
    int steps_ = 0;
};

class DesktopTest : public support::EngineFixture {
protected:
    DesktopTest() {
        engine().RegisterScene("test", [this](engine::Engine& e, engine::Scene&) {
            e.CreateObject("Quits").AddComponent<Quits>().quits = &quits_;
            engine::GameObject& box = e.CreateObject("Box");
            box.transform.localPosition = {100, 100, 0};
            box.AddComponent<engine::Image>();
            mover_ = &box.AddComponent<Mover>();
        });
        engine().LoadScene("test");
    }
    ~DesktopTest() override { unsetenv("SDL_VIDEODRIVER"); }
    int quits_ = 0;
    Mover* mover_ = nullptr;
};

TEST_F(DesktopTest, WithoutAUsableVideoDriverThereIsNoDisplayAndAReason) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(platform_sdl::HasDisplay(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(platform_sdl::RunDesktop(engine(), {}), 1);
    EXPECT_EQ(quits_, 0);
}

TEST_F(DesktopTest, TheLoopRunsFramesInItsWindowAndQuitsOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    EXPECT_FALSE(platform_sdl::HasDisplay(&why));  // it draws nowhere: not a display for a player
    EXPECT_NE(why.find("dummy"), std::string::npos);
    platform_sdl::DesktopOptions options;
    options.maxFrames = 6;
    options.vsync = false;
    options.openAudio = false;
    EXPECT_EQ(platform_sdl::RunDesktop(engine(), options), 0);
    EXPECT_EQ(engine().time().frameCount, 6);
    EXPECT_EQ(quits_, 1);
    // A frame is drawn for each step that moved the box (and again at most when the window
    // is shown), never the same frame again.
    int draws = -1;
    for (const std::string& line : log().Lines(engine::LogLevel::Info)) {
        std::sscanf(line.c_str(), "Window: 6 steps, %d frames drawn", &draws);
    }
    EXPECT_GE(draws, 3);
    EXPECT_LE(draws, 5);
}

TEST_F(DesktopTest, WhileTheWindowRunsItsRendererDrawsTheCaptures) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    support::TempDir dir{"desktop-capture"};
    mover_->capture = dir / "window.png";
    platform_sdl::DesktopOptions options;
    options.maxFrames = 3;
    options.openAudio = false;
    EXPECT_EQ(platform_sdl::RunDesktop(engine(), options), 0);
    EXPECT_TRUE(mover_->captured);
    SDL_Surface* png = IMG_Load((dir / "window.png").c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The white box, where it stood at the second step (x 120, y 100 from the bottom).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* box = static_cast<const Uint8*>(rgba->pixels) + 860 * rgba->pitch + 120 * 4;
    EXPECT_GT(box[0] + box[1] + box[2], 700);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    EXPECT_EQ(engine().screenCapture(), nullptr);  // the window's capture went with it
    // The screen is the window's drawable size.
    EXPECT_EQ(engine().input().screenSize(), (engine::Vec2{540, 960}));
}

}  // namespace
