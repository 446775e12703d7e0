// Every screen of both modes, at the window shapes the game meets (the default window, tall and
// short phones, two taller than a phone, a tablet, a landscape window, a square): every control
// the player can reach lies inside the screen, no two of them overlap, every text shows inside
// the screen at a readable size and clear of the banner, the banner sits on the bottom edge, and
// the floating red packet gives way to every panel. Each screen is drawn offscreen into
// TWOFOLD_SCREENS_DIR/layout-<size>/ (a temporary folder when unset).

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "classic/ClassicScene.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/RunningConfig.h"
#include "core/skin/SkinType.h"
#include "engine/input/InputLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/sdl/Renderer.h"
#include "redpacket/RedPacketManager.h"
#include "support/DeadAddress.h"
#include "support/ShellFixture.h"

namespace {

/// No text is drawn smaller than this many pixels.
constexpr int kReadablePixels = 12;

using engine::GameObject;
using engine::Vec2;

/// A rectangle on the screen, in pixels, as its piece stands (unturned).
struct Box {
    // The y axis points up here, so bottom is the smaller y and zero is the screen's lower edge.
    // Disc further down counts picture rows from the top instead.
    float left = 0, bottom = 0, right = 0, top = 0;
};

// The world origin is where the pivot stands, so the box reaches pivot × size to the left and
// below, and the rest to the right and above. With origin x 270, pivot 0.5, width 100 and scale 2,
// w is 200 and the box runs from 170 to 370. The absolute scale keeps left below right for a
// mirrored piece.
Box BoxOf(const GameObject& o) {
    const engine::WorldPlacement place = o.World();
    const Vec2 size = o.RectSize();
    const Vec2 pivot = o.transform.pivot;
    const float w = size.x * std::abs(place.scale.x);
    const float h = size.y * std::abs(place.scale.y);
    return {place.origin.x - pivot.x * w, place.origin.y - pivot.y * h, place.origin.x + (1 - pivot.x) * w,
            place.origin.y + (1 - pivot.y) * h};
}

// The path is built from the piece upwards and stops short of the topmost ancestor, whose name is
// left out: C under B under A reads "B/C". A piece without a parent still gives its own name.
std::string Describe(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p != nullptr && p->parent() != nullptr; p = p->parent()) {
        path = p->name + "/" + path;
    }
    const Box b = BoxOf(o);
    std::ostringstream out;
    out << path << " [" << b.left << ", " << b.bottom << " – " << b.right << ", " << b.top << "]";
    return out.str();
}

// The window shape is the test parameter and goes to ShellTest before anything is built. A test
// brings a screen up and calls Check, which lets it settle, draws it and then measures the live
// objects, so the picture and the checks describe the same state.
class ScreenLayoutTest : public ShellTest, public ::testing::WithParamInterface<Vec2> {
protected:
    ScreenLayoutTest() : ShellTest(GetParam()), capture(e()) {
        const char* dir = std::getenv("TWOFOLD_SCREENS_DIR");
        const std::filesystem::path root = dir != nullptr
                                               ? std::filesystem::path(dir)
                                               : std::filesystem::temp_directory_path() / "twofold-screens";
        // The casts drop the decimals that to_string gives a float: 540 by 960 becomes
        // "layout-540x960".
        folder = root / ("layout-" + std::to_string(static_cast<int>(GetParam().x)) + "x" +
                         std::to_string(static_cast<int>(GetParam().y)));
        // Missing parent folders are made too, and a folder that already exists is no error. That
        // matters because both suites below write into the same folder for a shape they share.
        std::filesystem::create_directories(folder);
    }

    /// The controls the player can reach now: shown, taking clicks, and on top at their centre.
    std::vector<GameObject*> ReachableControls() {
        const engine::UiEvents ui(e());
        std::vector<GameObject*> controls;
        for (GameObject* root : e().Roots()) {
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(false)) {
                GameObject& o = button->gameObject();
                const Box b = BoxOf(o);
                // The centre alone decides: a button covered there by a panel is not reachable,
                // even if its edge still shows.
                GameObject* hit = ui.RaycastTop({(b.left + b.right) / 2, (b.bottom + b.top) / 2});
                // The hit may be a label or picture inside the button, so the walk goes up to the
                // nearest object with a Button. It stops at that first one, so a button nested in
                // another is never credited to the outer one. When nothing is hit, the loop does
                // not run.
                for (GameObject* owner = hit; owner != nullptr; owner = owner->parent()) {
                    if (owner->GetComponent<engine::Button>() != nullptr) {
                        if (owner == &o && button->interactable) {
                            controls.push_back(&o);
                        }
                        break;
                    }
                }
            }
        }
        return controls;
    }

    /// Draws the screen and checks its controls and texts.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        RunSeconds(1.2f);  // every panel has finished its animation
        EXPECT_TRUE(capture.CapturePng(folder / (screen + ".png")));
        // These figures belong to the frame drawn last, so they are read after the capture above.
        const platform_sdl::Renderer::FrameStats& drawn = capture.renderer()->lastFrame();
        EXPECT_GE(drawn.smallestTextPixels, kReadablePixels)
            << "\"" << drawn.smallestText << "\" is too small";
        CheckBanner();
        CheckRedPacketUnderPanels();
        const Vec2 size = e().input().screenSize();
        // Half a pixel of slack absorbs rounding in scaled positions: on a 540 pixel wide screen a
        // right edge at 540.4 passes and one at 540.6 fails.
        const auto inside = [&size](const Box& b) {
            constexpr float kSlack = 0.5f;
            return b.left >= -kSlack && b.bottom >= -kSlack && b.right <= size.x + kSlack &&
                   b.top <= size.y + kSlack;
        };
        const std::vector<GameObject*> controls = ReachableControls();
        EXPECT_FALSE(controls.empty()) << "a screen the player cannot leave";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(inside(BoxOf(*controls[i]))) << Describe(*controls[i]) << " leaves the screen";
            // Starting at i + 1 takes each pair once and never compares a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Box a = BoxOf(*controls[i]);
                const Box b = BoxOf(*controls[j]);
                // A negative value is the gap between the two. Both directions must overlap by
                // more than half a pixel to fail, so buttons side by side that share an edge pass:
                // there overlapX is 0, however large overlapY is.
                const float overlapX = std::min(a.right, b.right) - std::max(a.left, b.left);
                const float overlapY = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
                EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
                    << Describe(*controls[i]) << " overlaps " << Describe(*controls[j]);
            }
        }
        for (GameObject* root : e().Roots()) {
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
                // Empty and almost transparent texts show nothing to the player, so their boxes
                // may lie anywhere.
                if (!text->text.empty() && text->color.a > 0.05f) {
                    EXPECT_TRUE(inside(BoxOf(text->gameObject())))
                        << "\"" << text->text << "\" at " << Describe(text->gameObject());
                }
            }
        }
    }

    /// The banner on the bottom edge, and no text of the game's under it.
    void CheckBanner() {
        const GameObject* banner = e().Find("AdPlatform/Banner");
        // A fatal assertion leaves only this helper; Check goes on with its other checks.
        ASSERT_NE(banner, nullptr);
        // A hidden banner has no place to check, and a full-screen advert covers the game's texts
        // anyway.
        if (!banner->activeInHierarchy() || AdvertOnScreen()) {
            return;
        }
        const Box strip = BoxOf(*banner);
        EXPECT_NEAR(strip.bottom, 0, 0.5) << "the banner floats above the bottom edge";
        for (GameObject* root : e().Roots()) {
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
                const Box b = BoxOf(text->gameObject());
                // The banner's own texts lie on the strip by design, and texts under a faded
                // canvas group are not seen, so neither counts as covered.
                if (text->text.empty() || text->color.a <= 0.05f || Within(text->gameObject(), *banner) ||
                    !Drawn(text->gameObject())) {
                    continue;
                }
                EXPECT_FALSE(Overlap(b, strip) > 0.5f)
                    << "\"" << text->text << "\" at " << Describe(text->gameObject())
                    << " is under the banner";
            }
        }
    }

    /// While a panel covers the screen, nothing of the floating red packet is drawn or reached.
    void CheckRedPacketUnderPanels() {
        // With no panel up the packet is free to float over the screen, so there is nothing to
        // check.
        if (!e().inputLayers().IsUp(engine::InputLayer::Panels)) {
            return;
        }
        const redpacket::RedPacketManager* red = redpacket::RedPacketManager::Instance(e());
        ASSERT_NE(red, nullptr);
        for (const auto& piece : red->views.floating) {
            // A piece may be gone or inactive, which passes. One that is still active must be
            // faded out by a canvas group.
            if (const GameObject* o = piece.Get(); o != nullptr && o->activeInHierarchy()) {
                EXPECT_FALSE(Drawn(*o)) << Describe(*o) << " is drawn over a panel";
            }
        }
    }

    /// Not faded out by a canvas group above it.
    static bool Drawn(const GameObject& o) {
        // The walk starts at the object itself, and one faded group at any level is enough to hide
        // everything below it.
        for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
            if (const auto* group = p->GetComponent<engine::CanvasGroup>();
                group != nullptr && group->alpha <= 0.01f) {
                return false;
            }
        }
        return true;
    }
    // An object counts as within itself.
    static bool Within(const GameObject& o, const GameObject& ancestor) {
        for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
            if (p == &ancestor) {
                return true;
            }
        }
        return false;
    }
    /// The overlapping area's smaller side (0 when apart).
    static float Overlap(const Box& a, const Box& b) {
        // Boxes that share a strip 10 wide and 5 high give 5. Where they are apart in either
        // direction the smaller value is negative, and the result becomes 0.
        const float x = std::min(a.right, b.right) - std::max(a.left, b.left);
        const float y = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
        return std::max(0.f, std::min(x, y));
    }

    void TapControl(const std::string& path, float settle = 1.f) { Tap(path, settle); }

    std::filesystem::path folder;
    // ShellTest is a base class and so is built before this member, which is why e() can already
    // be handed to it.
    platform_sdl::OffscreenCapture capture;
};

// One long journey: each step relies on the screen the step before left open, so a tap that is
// removed or moved also breaks the paths tapped after it.
TEST_P(ScreenLayoutTest, EveryScreenOfBothModesFits) {
    // The change is made on a copy and then published, so the configuration already in use is not
    // altered in place.
    auto config = std::make_shared<config::GameConfig>(*config::RunningConfig(e()));
    config->showGame = {1, 1};
    config::GameConfigHelper::Publication(e())->Set(config);
    classic::RegisterClassicScene(e());
    StartAdverts();
    redpacket::RedPacketManager& red = *redpacket::RedPacketManager::Instance(e());
    red.Init(std::vector<std::string>{support::DeadBaseUrl()}, nullptr, 50, 30);  // its balance floats
    red.Show();
    data().CompleteCourse();
    // Seven digits, so that a screen showing the balance is checked with a wide number.
    data().AddMoney(1234567);
    // Home is closed and opened again so that the screen checked was opened with the
    // configuration, balance and red packets set above.
    panels().m_Home->Close(nullptr, 0);
    RunSeconds(1);
    panels().OpenHomePanel(nullptr, 0);
    Check("home");
    TapControl("Shell/Flow/Home/Top/Settings/Setting");
    Check("home-settings");
    // The same button closes the settings again before the store is opened.
    TapControl("Shell/Flow/Home/Top/Settings/Setting");
    TapControl("Shell/Flow/Home/Window/Btns/Store");
    Check("store");
    TapControl("Shell/Flow/Store/Window/Frame/Close");

    TapControl("Shell/Flow/Home/Window/Play", 1.5f);
    // Six shots, one in each of columns 0 to 4 and a second in column 2, so the play screen is not
    // checked with an untouched board.
    for (int column : {0, 1, 2, 3, 4, 2}) {
        Shoot(column);
    }
    Check("play");
    TapControl("Shell/Pause");
    Check("pause");
    TapControl("Shell/Flow/Pause/Window/Frame/Continue");
    // Opened directly, since playing until the game is lost would take many moves.
    flow().OpenContinuePanel();
    Check("continue");
    TapControl("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    ASSERT_TRUE(AdvertOnScreen()) << "the interstitial on the way to the game-over screen";
    Check("interstitial");
    DismissAdverts();  // it, and the game-over screen's own
    RunSeconds(2);
    Check("gameover");
    TapControl("Shell/Flow/GameOver/Top/Settings/Setting");
    Check("gameover-settings");
    TapControl("Shell/Flow/GameOver/Top/Settings/Setting");
    panels().OpenGradlePanel(nullptr, 0);
    Check("rating");
    panels().CloseGradlePanel(nullptr, 0);
    RunSeconds(1);
    panels().SetAchievementText("8192!");
    panels().OpenAchievementPanel(nullptr, 0);
    Check("achievement");
    panels().CloseCurrentPanel(nullptr, 0);
    RunSeconds(1);
    // The game-over screen is brought back first, because its Home button is tapped once the watch
    // panel is closed.
    panels().OpenGameOverPanel(nullptr, 0);
    RunSeconds(1);
    panels().OpenGameOverWatch(nullptr, 0);
    RunSeconds(3);
    Check("watch");
    TapControl("Shell/Flow/Watch/Window/Frame/Close");
    TapControl("Shell/Flow/GameOver/Window/Btns/Home", 0);
    DismissAdverts();  // home passes the loading cover and its interstitial
    RunSeconds(2);

    TapControl("Shell/Flow/Home/Window/Classic", 1);
    // Fatal, because every path tapped from here on lies under this Canvas.
    ASSERT_NE(e().Find("Canvas/MainPanel"), nullptr) << "the classic mode is open";
    Check("classic");
    // A short settle is enough, as Check itself runs 1.2 seconds before it draws.
    TapControl("Canvas/MainPanel/BtnPause", 0.2f);
    Check("classic-pause");
    TapControl("Canvas/PausePanel/Card/BtnResume", 0.2f);
    TapControl("Canvas/MainPanel/BtnSetting", 0.2f);
    Check("classic-settings");
    TapControl("Canvas/SettingPanel/Card/BtnHelp", 0.2f);
    Check("classic-howto");
    // The how-to, rating and quit panels are each opened from the settings panel, so each is
    // dismissed before the next settings button is tapped.
    TapControl("Canvas/HowToPanel/Card/BtnOk", 0.2f);
    TapControl("Canvas/SettingPanel/Card/BtnRate", 0.2f);
    Check("classic-rating");
    TapControl("Canvas/RatingPanel/Card/BtnRateLater", 0.2f);
    TapControl("Canvas/SettingPanel/Card/BtnHome", 0.2f);
    Check("classic-quit");
    TapControl("Canvas/QuitPanel/Card/BtnCancel", 0.2f);
    TapControl("Canvas/SettingPanel/Card/BtnBackSetting", 0.2f);
    Object("Canvas/GameOverPanel").SetActive(true);  // its place, as a finished game shows it
    Check("classic-gameover");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(Vec2{540, 960}, Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{400, 900},
                                           Vec2{600, 1600}, Vec2{768, 1024}, Vec2{1280, 720},
                                           Vec2{1000, 1000}),
                         [](const ::testing::TestParamInfo<Vec2>& size) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so no two shapes may be equal once cut
                             // to whole numbers.
                             return std::to_string(static_cast<int>(size.param.x)) + "x" +
                                    std::to_string(static_cast<int>(size.param.y));
                         });

/// The bounding box and size of the day skin's sun: the largest patch of its pale yellow (unlike its
/// sky, its clouds and the coin's glints) in the upper right quarter of the picture.
struct Disc {
    // Both edges are inclusive: left 700 and right 799 make a width of 100. The starting values
    // give an empty disc width and height 0.
    int left = 0, top = 0, right = -1, bottom = -1;
    long pixels = 0;
    [[nodiscard]] float width() const { return static_cast<float>(right - left + 1); }
    [[nodiscard]] float height() const { return static_cast<float>(bottom - top + 1); }
};

// A flood fill over the upper right quarter that keeps the largest patch. The result is in
// coordinates of the whole picture, and its pixel count is 0 when no pixel matches. A sun reaching
// beyond the quarter is measured only up to its border.
Disc FindSun(const SDL_Surface& picture) {
    const int x0 = picture.w / 2;
    const int w = picture.w - x0;
    const int h = picture.h / 2;
    const auto yellow = [&](int x, int y) {
        // Rows are stepped by pitch, as a surface may pad them beyond 4 bytes per pixel.
        const auto* rgba = static_cast<const std::uint8_t*>(picture.pixels) +
                           static_cast<long>(y) * picture.pitch + 4L * (x0 + x);  // RGBA32
        // All three ranges must hold: (250, 235, 150) matches, while white fails on both green and
        // blue.
        return rgba[0] >= 238 && rgba[1] >= 222 && rgba[1] <= 248 && rgba[2] >= 135 && rgba[2] <= 175;
    };
    std::vector<bool> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    Disc best;
    // Pixels are numbered row by row: with w = 540, index 1085 is x 5, y 2.
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<std::size_t>(start)] || !yellow(start % w, start / w)) {
            continue;
        }
        // The box starts inside out, so the first pixel sets all four edges through min and max.
        Disc patch{picture.w, h, -1, -1, 0};
        std::vector<int> open{start};
        // Pixels are marked when they are put on the list, not when taken off, so none is listed
        // or counted twice.
        seen[static_cast<std::size_t>(start)] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % w;
            const int y = at / w;
            patch = {std::min(patch.left, x0 + x), std::min(patch.top, y), std::max(patch.right, x0 + x),
                     std::max(patch.bottom, y), patch.pixels + 1};
            for (const auto& [dx, dy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                const int next = ny * w + nx;
                // The bounds come before the lookup: next may lie outside the list, or, past a
                // side edge, name a pixel of the neighbouring row.
                if (nx >= 0 && nx < w && ny >= 0 && ny < h && !seen[static_cast<std::size_t>(next)] &&
                    yellow(nx, ny)) {
                    seen[static_cast<std::size_t>(next)] = true;
                    open.push_back(next);
                }
            }
        }
        // On a tie the patch found first stays.
        if (patch.pixels > best.pixels) {
            best = patch;
        }
    }
    return best;
}

using BackgroundShapeTest = ScreenLayoutTest;

// The skins' backgrounds cover the window keeping their shape: the day skin's sun is a whole
// disc on the play screen at every window shape.
TEST_P(BackgroundShapeTest, TheSunStaysRound) {
    data().CompleteCourse();
    // The skin is chosen before Play is tapped, so the play screen opens with it.
    flow().UseSkin(core::SkinType::DAY);
    TapControl("Shell/Flow/Home/Window/Play", 1.5f);
    SDL_Surface* picture = capture.Render();
    ASSERT_NE(picture, nullptr);
    const Disc sun = FindSun(*picture);
    EXPECT_TRUE(capture.CapturePng(folder / "play-day.png"));
    // Fatal, which also keeps the division below from a height of 0 when no sun was found.
    ASSERT_GT(sun.pixels, 100) << "the sun is on the screen";
    // Up to 3 % of stretch is allowed: 100 by 102 pixels gives 0.98 and passes, 100 by 104 gives
    // 0.96 and fails.
    EXPECT_NEAR(sun.width() / sun.height(), 1.0f, 0.03f)
        << sun.width() << " × " << sun.height() << " pixels at (" << sun.left << ", " << sun.top << ")";
    // A full circle fills π/4, about 0.785, of its bounding box. For 100 by 100 pixels that is
    // about 7854, and more than 7500 are needed, which leaves a little room for blended edge
    // pixels.
    EXPECT_GT(static_cast<float>(sun.pixels), 0.75f * sun.width() * sun.height()) << "a whole disc";
    EXPECT_GT(sun.top, 0) << "not cut by the top of the window";
    // The last column is w - 1, so a disc touching it could continue outside the window.
    EXPECT_LT(sun.right, picture->w - 1) << "not cut by the side of the window";
}

// The prefix can be the same as above because the suite has another name, so the full test names
// stay distinct.
INSTANTIATE_TEST_SUITE_P(Windows, BackgroundShapeTest,
                         ::testing::Values(Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{768, 1024},
                                           Vec2{1280, 720}, Vec2{1000, 1000}, Vec2{600, 1600}),
                         [](const ::testing::TestParamInfo<Vec2>& size) {
                             return std::to_string(static_cast<int>(size.param.x)) + "x" +
                                    std::to_string(static_cast<int>(size.param.y));
                         });

}  // namespace
