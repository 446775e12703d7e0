// The desktop loop on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/Desktop.h"
#include "support/EngineFixture.h"

namespace {

class Quits : public engine::Cloneable<Quits> {
public:
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

class DesktopTest : public support::EngineFixture {
protected:
    DesktopTest() {
        engine().RegisterScene("test", [this](engine::Engine& e, engine::Scene&) {
            e.CreateObject("Quits").AddComponent<Quits>().quits = &quits_;
        });
        engine().LoadScene("test");
    }
    ~DesktopTest() override { unsetenv("SDL_VIDEODRIVER"); }
    int quits_ = 0;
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
    options.maxFrames = 3;
    options.vsync = false;
    EXPECT_EQ(platform_sdl::RunDesktop(engine(), options), 0);
    EXPECT_EQ(engine().time().frameCount, 3);
    EXPECT_EQ(quits_, 1);
    // The screen is the window's drawable size.
    EXPECT_EQ(engine().input().screenSize(), (engine::Vec2{540, 960}));
}

}  // namespace
