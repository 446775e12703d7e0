// Every screen drawn offscreen as the player sees it, one PNG each.

#include <cstdlib>

#include "ShellFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "ui/flow/ShellLinks.h"
#include "ui/settings/FunctionBtns.h"

namespace {

// Walks the shell through home, settings, store, play, pause, continue and game over in one run
// and writes a PNG at each stop. The constructor picks the folder, from TWOFOLD_SCREENS_DIR or
// else under the system's temporary directory, and builds the capturer on the fixture's engine;
// Capture then writes into that folder. The test is one long path, so each step starts from the
// screen, coins and skin that the step before left behind. Capture checks that the file was
// written, not what the picture shows.
class ScreenCaptureTest : public ShellTest {
protected:
    ScreenCaptureTest() {
        const char* dir = std::getenv("TWOFOLD_SCREENS_DIR");
        folder = dir != nullptr ? std::filesystem::path(dir)
                                : std::filesystem::temp_directory_path() / "twofold-shell-screens";
        std::filesystem::create_directories(folder);
        capture = std::make_unique<platform_sdl::OffscreenCapture>(e());
    }
    void Capture(const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        EXPECT_TRUE(capture->CapturePng(file)) << name;
        EXPECT_TRUE(std::filesystem::exists(file)) << name;
    }
    std::filesystem::path folder;
    std::unique_ptr<platform_sdl::OffscreenCapture> capture;
};

TEST_F(ScreenCaptureTest, EveryScreen) {
    data().AddMoney(1234);
    panels().RefreshCurrentPanel();
    Capture("home");
    Tap("Shell/Flow/Home/Top/Settings/Setting");
    Capture("home-settings");
    ui::FunctionBtns::SwitchLanguage(e());
    RunSeconds(0.2f);
    Capture("home-english");
    // A second switch undoes the first, so the pictures after home-english return to the starting
    // language.
    ui::FunctionBtns::SwitchLanguage(e());
    Tap("Shell/Flow/Home/Window/Btns/Store");
    Capture("store");
    Tap("Shell/Flow/Store/Window/Frame/Close");
    Tap("Shell/Flow/Home/Window/Play");
    for (int i = 0; i < 6; ++i) {
        Shoot(i % 5);
    }
    Capture("play");
    flow().GamePause();
    RunSeconds(1);
    Capture("pause");
    Tap("Shell/Flow/Pause/Window/Frame/Continue");
    flow().OpenContinuePanel();
    RunSeconds(1.5f);
    Capture("continue");
    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    Capture("gameover");
    data().AddMoney(1000);
    (void)data().UnlockSkin(core::SkinType::NEON, 200);
    (void)data().UnlockSkin(core::SkinType::OuterSpace, 600);
    // DAY comes last so that it is still in use for the home-DAY picture after the loop.
    for (const core::SkinType skin : {core::SkinType::NIGHT, core::SkinType::NEON, core::SkinType::OuterSpace,
                                      core::SkinType::DAY}) {
        flow().UseSkin(skin);
        RunSeconds(0.5f);
        Capture("gameover-" + std::string(core::SkinTypeName(skin)));
    }
    Tap("Shell/Flow/GameOver/Window/Btns/Home", 1.5f);
    Capture("home-DAY");
}

}  // namespace
