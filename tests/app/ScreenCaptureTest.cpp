// Every screen drawn offscreen as the player sees it, one PNG each.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/sdl/OffscreenCapture.h"
#include "support/ShellFixture.h"
#include "ui/flow/ShellLinks.h"
#include "ui/settings/FunctionBtns.h"

namespace {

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
    for (const core::SkinType skin :
         {core::SkinType::NIGHT, core::SkinType::NEON, core::SkinType::OuterSpace, core::SkinType::DAY}) {
        flow().UseSkin(skin);
        RunSeconds(0.5f);
        Capture("gameover-" + std::string(core::SkinTypeName(skin)));
    }
    Tap("Shell/Flow/GameOver/Window/Btns/Home", 1.5f);
    Capture("home-DAY");
}

// The width and height written in a PNG file's header; {0, 0} when it is not a PNG.
engine::Vec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(std::begin(signature), std::end(signature), header)) {
        return {};
    }
    auto word = [&header](int at) {
        return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                  header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST_F(ScreenCaptureTest, GameOverCapturesTheScreenIntoTheDataFolderThenOpensTheGameOverScreenOnce) {
    e().SetScreenCapture(capture.get());
    data().CompleteCourse();
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    flow().GameOver();
    RunSeconds(2);
    e().SetScreenCapture(nullptr);
    capture->FinishWriting();  // encoded in the background, so that the frame does not wait

    const auto file = e().dataDir() / ui::GameManager::kScreenFile;
    EXPECT_EQ(PngSize(file), e().input().screenSize());
    EXPECT_TRUE(panels().m_GameOver->UIState());
    EXPECT_EQ(videos->interstitials, (std::vector<std::string>{"GameOver"}));  // the continuation ran once
}

}  // namespace
