// The desktop loop on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/Desktop.h"

namespace {

class Quits : public engine::Cloneable<Quits> {
public:
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->RegisterScene("test", [this](engine::Engine& e, engine::Scene&) {
            e.CreateObject("Quits").AddComponent<Quits>().quits = &quits_;
        });
        engine_->LoadScene("test");
    }
    ~DesktopTest() override { unsetenv("SDL_VIDEODRIVER"); }
    std::unique_ptr<engine::Engine> engine_;
    int quits_ = 0;
};

TEST_F(DesktopTest, WithoutAUsableVideoDriverThereIsNoDisplayAndAReason) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(platform_sdl::HasDisplay(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(platform_sdl::RunDesktop(*engine_, {}), 1);
    EXPECT_EQ(quits_, 0);
}

TEST_F(DesktopTest, TheLoopRunsFramesInItsWindowAndQuitsOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    EXPECT_FALSE(platform_sdl::HasDisplay(&why));  // it draws nowhere: not a display for a player
    EXPECT_NE(why.find("dummy"), std::string::npos);
    platform_sdl::DesktopOptions options;
    options.maxFrames = 3;
    options.vsync = false;
    EXPECT_EQ(platform_sdl::RunDesktop(*engine_, options), 0);
    EXPECT_EQ(engine_->time().frameCount, 3);
    EXPECT_EQ(quits_, 1);
    // The screen is the window's drawable size.
    EXPECT_EQ(engine_->input().screenSize(), (engine::Vec2{540, 960}));
}

}  // namespace
