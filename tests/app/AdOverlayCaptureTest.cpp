// The test adverts drawn offscreen as the player sees them, one PNG each, into the folder
// named by TWOFOLD_SCREENS_DIR (a temporary folder when unset), so they can be looked at.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ads/AdUtils.h"
#include "ads/overlay/OverlayLook.h"
#include "engine/ui/Canvas.h"
#include "platform/sdl/OffscreenCapture.h"
#include "support/AdsFixture.h"

namespace {

// Shows adverts through the manager and AdUtils, writes a PNG at chosen stages and compares single
// pixels with the colours of the loaded look. The fixture holds the capture, the output folder and
// the look. Each test lets time run before it captures, since a probe draws the scene anew as it
// stands at that moment. The probe points are fixed pixels for a 1080 × 1920 screen.
struct Rgb {
    int r, g, b;
};

class AdOverlayCaptureTest : public AdsTest {
protected:
    AdOverlayCaptureTest() {
        const char* dir = std::getenv("TWOFOLD_SCREENS_DIR");
        folder = dir != nullptr ? std::filesystem::path(dir)
                                : std::filesystem::temp_directory_path() / "twofold-ad-screens";
        std::filesystem::create_directories(folder);
        capture = std::make_unique<platform_sdl::OffscreenCapture>(e());
        look = ads::OverlayLook::Load(e().resources(), e().log());
    }
    // The capture was built on the fixture's engine, so it is released before the base destructor
    // runs.
    ~AdOverlayCaptureTest() override { capture.reset(); }

    void Capture(const std::string& name) {
        const auto file = folder / (name + ".png");
        EXPECT_TRUE(capture->CapturePng(file)) << name;
    }
    /// The colour at a screen point (origin bottom left) of a fresh drawing.
    Rgb PixelAt(int x, int y) {
        SDL_Surface* surface = capture->Render();
        if (surface == nullptr) {
            // The test fails here but goes on, with black as the colour.
            ADD_FAILURE() << "no drawing";
            return {};
        }
        // Surface rows count from the top: on a drawing 1920 high, y = 20 is row 1899.
        const int row = surface->h - 1 - y;
        Uint32 pixel = 0;
        // Rows lie pitch bytes apart, which can be more than width × 4; memcpy reads the 4-byte
        // pixel without relying on alignment.
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + row * surface->pitch + x * 4,
                    sizeof pixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return {r, g, b};
    }
    static void ExpectNear(Rgb actual, engine::Color expected, const char* what) {
        const auto near = [](int channel, float wanted) {
            // The wanted channel is cut to an int: 0.5 becomes 127, so 115 to 139 pass.
            return std::abs(channel - static_cast<int>(wanted * 255.f)) <= 12;
        };
        EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
            << what << ": rgb(" << actual.r << ", " << actual.g << ", " << actual.b << ")";
    }

    std::filesystem::path folder;
    std::unique_ptr<platform_sdl::OffscreenCapture> capture;
    ads::OverlayLook look;
};

TEST_F(AdOverlayCaptureTest, TheRewardedVideoScreen) {
    manager().showBannerAd();
    Init();
    LoadReward();
    engine::GameObject& canvas = e().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& slot = e().CreateObject("NativeSlot", &canvas);
    slot.transform.localPosition = {0, 200, 0};
    slot.transform.sizeDelta = {800, 500};
    RunSeconds(0.1f);
    manager().showNative(slot, 0, 0, "GameOver");
    RunSeconds(0.1f);
    Capture("banner-native");
    // The slot's centre is 200 above the middle of the screen, 960 + 200 = 1160.
    ExpectNear(PixelAt(540, 1160), look.nativeColour, "the native card");
    // The native card spans y = 910 to 1410, which holds the next probe at y = 1000, so it is
    // hidden first.
    manager().hideNative();
    ads::AdUtils::ShowAD(e(), nullptr, "WatchAD", false);
    RunSeconds(1);
    Capture("rewarded");
    ExpectNear(PixelAt(540, 1000), look.rewardedColour, "the advert's card");
    // This corner lies outside both the card and the banner, which starts at x = 81.
    ExpectNear(PixelAt(20, 20), look.coverColour, "the cover over the game");
    RunSeconds(4.5f);
    Capture("rewarded-earned");
    network().Close();
    RunSeconds(0.2f);
    ExpectNear(PixelAt(540, 70), look.bannerColour, "the banner, back in view");
}

TEST_F(AdOverlayCaptureTest, TheInterstitialAndTheSplash) {
    Init({WithSplash()});
    RunSeconds(1);
    Capture("splash");
    RunSeconds(3);
    Capture("splash-skip");
    ExpectNear(PixelAt(540, 1000), look.splashColour, "the splash card");
    // The splash has to go first, as the interstitial is probed at the same point.
    network().Close();
    LoadInterstitial();
    ads::AdUtils::ShowAD(e(), nullptr, "GameOver", true);
    RunSeconds(0.5f);
    Capture("interstitial");
    ExpectNear(PixelAt(540, 1000), look.interstitialColour, "the interstitial card");
}

}  // namespace
