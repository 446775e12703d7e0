// Every screen drawn offscreen as the player sees it, one PNG each.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "platform/sdl/OffscreenCapture.h"
#include "redpacket/RedListener.h"
#include "redpacket/RedPacketManager.h"
#include "support/CashServer.h"
#include "support/ShellFixture.h"
#include "ui/flow/ShellLinks.h"
#include "ui/settings/FunctionBtns.h"

namespace {

// Each picture depends on the screen that the steps before it left open, so the tests are walks
// through the game and their taps cannot be reordered freely. The capture draws from the engine of
// the base fixture; as a member of the derived class it is destroyed before the base's members.
class ScreenCaptureTest : public ShellTest {
protected:
    ScreenCaptureTest() {
        // The variable chooses where the pictures go; without it they land in the system's
        // temporary folder. The folder is not removed here, and a later run writes over pictures
        // of the same name.
        const char* dir = std::getenv("TWOFOLD_SCREENS_DIR");
        folder = dir != nullptr ? std::filesystem::path(dir)
                                : std::filesystem::temp_directory_path() / "twofold-shell-screens";
        std::filesystem::create_directories(folder);
        capture = std::make_unique<platform_sdl::OffscreenCapture>(e());
    }
    // The name becomes the file name, so it must be unique within the folder. Failures are
    // recorded without stopping, and the remaining screens are still drawn.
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
    // The money was added straight to the data, so the open panel is refreshed before its picture.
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
    // Six shots into columns 0, 1, 2, 3, 4 and 0 again.
    for (int i = 0; i < 6; ++i) {
        Shoot(i % 5);
    }
    Capture("play");
    flow().GamePause();
    RunSeconds(1);
    Capture("pause");
    Tap("Shell/Flow/Pause/Window/Frame/Continue");
    // The continue panel is opened directly, which spares the test from filling the board until
    // the game is lost.
    flow().OpenContinuePanel();
    RunSeconds(1.5f);
    Capture("continue");
    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    Capture("gameover");
    data().AddMoney(1000);
    (void)data().UnlockSkin(core::SkinType::NEON, 200);
    (void)data().UnlockSkin(core::SkinType::OuterSpace, 600);
    // DAY comes last so that the home screen captured after the loop is in that skin, as its file
    // name says.
    for (const core::SkinType skin :
         {core::SkinType::NIGHT, core::SkinType::NEON, core::SkinType::OuterSpace, core::SkinType::DAY}) {
        flow().UseSkin(skin);
        RunSeconds(0.5f);
        Capture("gameover-" + std::string(core::SkinTypeName(skin)));
    }
    Tap("Shell/Flow/GameOver/Window/Btns/Home", 1.5f);
    Capture("home-DAY");
    // The store in another skin, and the play screen of the dark skins: cards in the skin's frame,
    // neon bricks inside their cells, the launch line bright on a dark background.
    for (const core::SkinType skin : {core::SkinType::NEON, core::SkinType::NIGHT}) {
        // Each pass starts on the home screen and returns to it through the pause panel's Home
        // button; the next pass needs that for its Store tap.
        flow().UseSkin(skin);
        RunSeconds(0.5f);
        Tap("Shell/Flow/Home/Window/Btns/Store");
        Capture("store-" + std::string(core::SkinTypeName(skin)));
        Tap("Shell/Flow/Store/Window/Frame/Close");
        Tap("Shell/Flow/Home/Window/Play", 1.5f);
        for (int column : {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}) {
            Shoot(column);
        }
        Capture("play-" + std::string(core::SkinTypeName(skin)));
        Tap("Shell/Pause");
        Tap("Shell/Flow/Pause/Window/Frame/Home", 1.5f);
    }
}

TEST_F(ScreenCaptureTest, TheContinueVideoOverTheGame) {
    StartAdverts();
    data().CompleteCourse();
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    // Shots into a single column fill it until the game offers to continue. The limit of 200 ends
    // the loop if that state never comes.
    for (int shot = 0; shot < 200 && play().m_State != core::GameState::ContinueWait; ++shot) {
        Shoot(2);
    }
    RunSeconds(1.5f);
    Capture("continue-offer-banner");
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 1.5f);
    // Stops the test here when no advert is up, because the next line dereferences it.
    ASSERT_TRUE(AdvertOnScreen());
    EXPECT_EQ(AdvertOnScreen()->format, platform_admediation::AdFormat::RewardedVideo);
    Capture("continue-video");
    WatchVideoToTheEnd();
    RunSeconds(1.5f);
    Capture("continue-resumed");
}

// The red-packet screens over the game, against a scripted cash server: the floating button on
// the home and play screens, the waiting, opened and balance dialogs, the tips, the form with
// typed text and its tip, the submitted notice, the record panel and the no-video bubble.
TEST_F(ScreenCaptureTest, RedPacketScreens) {
    support::CashServer server;
    // The scripted amounts agree with each other: 0.3 at login plus a packet of 0.88 makes the
    // 1.18 of the cash reply, and the 20.5 left after a withdrawal is the later balance of 120.5
    // less the limit of 100.
    server.Reply("login",
                 R"({"id":8,"hasRedPacket":false,"sumCash":0.3,"maxPassedID":0,"surplusTurntableNum":3})");
    server.Reply("look/ad/v2", R"({"hasRedPacket":true})");
    server.Reply("cash/v2", R"({"redMoney":0.88,"sumCash":1.18,"hasRedPacket":false,"isIndulge":false})");
    server.Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":20.5,"uuid":"3f9a2c7e51d0","TIP":""})");
    server.Reply("cash/record/v2", R"({"uuid":"3f9a2c7e51d0","cashNum":100,"createTime":"1767261600000"})");
    // An answer handled in one frame may send another request, so waiting once is not enough: six
    // rounds of waiting and running a frame let such chains finish. The seconds afterwards give
    // the dialogs time to move into place.
    auto settle = [this](float seconds = 0.8f) {
        for (int i = 0; i < 6; ++i) {
            e().http().WaitIdle(std::chrono::seconds(5));
            e().RunFrame();
        }
        RunSeconds(seconds);
    };
    const std::string layer = "RedCanvas/RedPacket/Parent/";
    // Taps with no running time of its own and leaves the waiting to settle, which also waits for
    // the requests that the tap sends.
    auto tap = [&](const std::string& path) {
        Tap(layer + path, 0);
        settle();
    };
    data().CompleteCourse();
    redpacket::RedPacketManager& red = *redpacket::RedPacketManager::Instance(e());
    red.SetMaxCashLimit(100);
    red.Init(std::vector<std::string>{server.Url()},
             &e().CreateObject("Listener").AddComponent<redpacket::RedListener>(), 50, 30);
    red.Show();
    settle(1.5f);
    Capture("redpacket-home");
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    Shoot(2);
    Capture("redpacket-play");

    red.CheckRedPacket();
    settle();
    Capture("redpacket-waiting");
    tap("WaitOpen/Open");
    Capture("redpacket-opened");
    tap("HaveOpen/GetCash");
    Capture("redpacket-tips");
    tap("CashTips/Window/Ok");
    tap("HaveOpen/Close");

    // Above half a yuan the listener asks for a video; there is none, so the bubble says so.
    dynamic_cast<engine::ManualClock&>(e().clock()).AdvanceWall(60000);
    red.CheckRedPacket();
    settle();
    // Uses the plain Tap and 0.6 seconds, less than settle would run, to take the picture while
    // the bubble is up.
    Tap(layer + "WaitOpen/Open", 0);
    RunSeconds(0.6f);
    Capture("redpacket-no-video");
    tap("WaitOpen/Close");

    // Enough for a withdrawal: the balance dialog, then the form.
    server.Reply("cash/v2", R"({"redMoney":1.5,"sumCash":120.5,"hasRedPacket":false,"isIndulge":false})");
    red.OpenRedPacket();
    settle();
    tap("HaveOpen/Close");
    // This is the floating button directly under the layer, not the GetCash button inside the
    // opened dialog, which is tapped next.
    tap("GetCash");
    Capture("redpacket-balance");
    tap("HaveOpen/GetCash");
    Capture("redpacket-form");
    // The first word of each pair is part of an object's path, so "Acount" must match the scene's
    // spelling. Tapping the field comes before typing so that the text goes to it, and the frame
    // lets the text be taken in before the next tap. The phone number has ten digits, which brings
    // up the tip on submitting.
    for (const auto& [field, text] : {std::pair{"Name", "韩梅梅"}, std::pair{"Acount", "meimei@example.com"},
                                      std::pair{"Phone", "1391234567"}}) {
        Tap(layer + "FillInfo/Window/" + field + "Input", 0);
        e().input().TypeText(text);
        e().RunFrame();
    }
    tap("FillInfo/Window/Submit");
    Capture("redpacket-form-tip");
    Tap(layer + "FillInfo/Window/PhoneInput", 0);
    // Typing adds to what the field holds: 1391234567 becomes 13912345678, eleven digits, and the
    // second submit goes through.
    e().input().TypeText("8");
    e().RunFrame();
    tap("FillInfo/Window/Submit");
    Capture("redpacket-submitted");
    tap("SubInfo/Window/Ok");
    tap("HaveOpen/Record");
    Capture("redpacket-record");
}

// The width and height written in a PNG file's header; {0, 0} when it is not a PNG.
engine::Vec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the length and type of its first chunk, 4 bytes
    // each; width and height follow at bytes 16 and 20, so 24 bytes are enough. A missing or
    // shorter file leaves the stream failed and gives the zero size.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(std::begin(signature), std::end(signature), header)) {
        return {};
    }
    // Joins four bytes, highest first, as PNG stores its numbers: 0, 0, 4, 56 gives 4 * 256 + 56 =
    // 1080. The bytes are unsigned so that values above 127 do not turn negative.
    auto word = [&header](int at) {
        return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                  header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST_F(ScreenCaptureTest, GameOverCapturesTheScreenIntoTheDataFolderThenOpensTheGameOverScreenOnce) {
    // The engine is handed a plain pointer while the fixture keeps ownership, so it is taken back
    // below, before the capture is destroyed.
    e().SetScreenCapture(capture.get());
    StartAdverts();
    data().CompleteCourse();
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    flow().GameOver();
    RunSeconds(2);
    e().SetScreenCapture(nullptr);
    capture->FinishWriting();  // encoded in the background, so that the frame does not wait

    const auto file = e().dataDir() / ui::GameManager::kScreenFile;
    // The size is read only after the writing has finished. A file that is missing or no PNG reads
    // as zero by zero and so fails the comparison as well.
    EXPECT_EQ(PngSize(file), e().input().screenSize());
    EXPECT_TRUE(panels().m_GameOver->UIState());
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"GameOver"}));  // the continuation ran once
}

}  // namespace
