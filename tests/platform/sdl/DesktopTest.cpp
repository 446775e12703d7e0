// The desktop loop on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "platform/sdl/Desktop.h"
#include "support/EngineFixture.h"

namespace {

class Quits : public engine::Cloneable<Quits> {
public:
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

/// Moves its object over its first three steps, then stands still.
class Mover : public engine::Cloneable<Mover> {
protected:
    void Update() override {
        if (++steps_ <= 3) {
            gameObject().transform.localPosition.x += 10;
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
            box.AddComponent<Mover>();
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
    // The screen is the window's drawable size.
    EXPECT_EQ(engine().input().screenSize(), (engine::Vec2{540, 960}));
}

}  // namespace
