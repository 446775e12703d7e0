// Pictures drawn by the renderer, checked by their pixels.
#include <SDL_image.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEmitter.h"
#include "platform/sdl/Renderer.h"
#include "support/CaseName.h"

namespace {

using engine::Color;

// Builds small scenes on the fixture's canvas, draws them offscreen and checks the pixels that
// come out. Position {0, 0} is the middle of the canvas, so on the 540 × 960 screen it is probed
// at (270, 480), with y counted upwards. Tests that loop over cases destroy their objects at the
// end of each round, so that the next case is not drawn over the last one. The tests towards the
// end also go to the renderer behind capture_, to read its figures for the last frame, to keep the
// picture between frames or to call Draw directly.
Rgba TexturePixel(SDL_Surface* picture, int x, int y) {  // y down, as stored
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are stepped by pitch, which may be more than four bytes times the width. RGBA32 puts
    // the bytes in the order r, g, b, a on any machine.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Rgba c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

class RendererTest : public RenderTest {};

TEST_F(RendererTest, BrickFaceShowsTheSkinTintAndItsLabel) {
    const Color tint = Color::Rgb255(246, 124, 95);
    for (const char* skin :
         {"DAY", "NIGHT", "NEON", "NOTEBOOK", "CoolSummer", "OuterSpace", "Wooden", "unkown"}) {
        SCOPED_TRACE(skin);
        const std::string sprite = std::string("UI/") + skin + "/blockBg";
        // A 128-pixel face drawn 128 units wide maps texture pixels one to one.
        engine::Image& face = AddImage(sprite, tint, {0, 0}, {128, 128});
        // The label starts empty so that the face can be measured alone; its text is set only
        // after the face has been checked.
        engine::Text& label = AddText("", 60, {0, 0}, {120, 120}, &face.gameObject());
        label.color = Color::Rgb255(119, 110, 101);
        // With the face and its child label switched off, the frame shows what lies behind them,
        // which the blend below needs for the see-through part of the picture.
        face.gameObject().SetActive(false);
        const Rgba background = Pixel(Frame(), 270 - 40, 480);
        face.gameObject().SetActive(true);

        SDL_Surface* picture = IMG_Load((std::string(TWOFOLD_ASSETS_DIR) + "/" + sprite + ".png").c_str());
        ASSERT_NE(picture, nullptr);
        // Both probes are 40 pixels left of the centre, so the texel column is 24. The face covers
        // screen rows 416 to 543 counted upwards, and row 480 is 63 below the top one, hence texel
        // row 63 counted downwards.
        const Rgba tex = TexturePixel(picture, 64 - 40, 63);
        SDL_FreeSurface(picture);
        const float a = static_cast<float>(tex.a) / 255.0f;
        // The tint multiplies the texel, then alpha mixes the result with the background. For
        // example, a texel of 200 with a tint of 246/255, alpha 0.5 and a background of 100 gives
        // 96.5 + 50, rounded to 146.
        auto blend = [a](int texel, float tintChannel, int back) {
            return static_cast<int>(std::lround(static_cast<float>(texel) * tintChannel * a +
                                                static_cast<float>(back) * (1 - a)));
        };
        const Rgba expected{blend(tex.r, tint.r, background.r), blend(tex.g, tint.g, background.g),
                            blend(tex.b, tint.b, background.b), 255};
        SDL_Surface* plain = Frame();
        EXPECT_TRUE(Near(Pixel(plain, 270 - 40, 480), expected, 14))
            << Pixel(plain, 270 - 40, 480) << " vs " << expected;
        const Rgba centre = Pixel(plain, 270, 480);

        label.text = "2";
        SDL_Surface* labelled = Frame();
        // The box holds 60 × 60 = 3600 pixels, and more than 150 of them must stand out from the
        // bare face; the exact shape of the digit is not checked.
        EXPECT_GT(CountDifferent(labelled, 240, 450, 300, 510, centre, 40), 150) << "the label is drawn";
        engine().Destroy(&face.gameObject());
        engine().RunFrame();
    }
}

TEST_F(RendererTest, NeonBricksDrawnLargerStillLeaveAGapBetweenNeighbouringCells) {
    // The neon skin draws its faces 120 units wide on the board's 105-unit pitch.
    AddImage("", Color::Rgb255(0, 0, 0), {0, 0}, {540, 960});
    // The faces reach from -112.5 to 7.5 and from -7.5 to 112.5, so their rectangles overlap by 15
    // units around the middle. Black can show there only if the picture's own edges leave it
    // uncovered.
    for (const float x : {-52.5f, 52.5f}) {
        AddImage("UI/NEON/blockBg", Color::Rgb255(246, 124, 95), {x, 0}, {120, 120});
    }
    SDL_Surface* s = Frame();
    for (int dy : {-30, 0, 30}) {
        EXPECT_TRUE(Near(Pixel(s, 270, 480 + dy), {0, 0, 0, 255}, 24))
            << "between the cells " << Pixel(s, 270, 480 + dy);
    }
    // This probe is close to the centre of the right brick, at 322.5. Without it the test would
    // also pass with no brick drawn at all.
    EXPECT_FALSE(Near(Pixel(s, 270 + 52, 480), {0, 0, 0, 255}, 60)) << "the brick itself is drawn";
}

TEST_F(RendererTest, MissingSpriteDrawsATintedRoundedShapeAndWarnsOnce) {
    // Two images ask for the same missing picture and two frames are drawn, which gives several
    // chances to warn; the log must still hold one warning.
    AddImage("UI/DAY/noSuchPicture", Color::Rgb255(10, 200, 30), {0, 0}, {200, 200});
    AddImage("UI/DAY/noSuchPicture", Color::Rgb255(10, 200, 30), {0, 300}, {100, 100});
    SDL_Surface* s = Frame();
    const Rgba background = Pixel(s, 5, 5);
    EXPECT_TRUE(Near(Pixel(s, 270, 480), {10, 200, 30, 255}, 2)) << Pixel(s, 270, 480);
    // The shape spans 170 to 370 across and 380 to 580 up. The point at x 175 lies just inside its
    // left edge, while (171, 381) is inside the rectangle but outside the rounded corner.
    EXPECT_TRUE(Near(Pixel(s, 270 - 95, 480), {10, 200, 30, 255}, 2)) << "edge middle is filled";
    EXPECT_TRUE(Near(Pixel(s, 270 - 99, 480 - 99), background, 2)) << "the corner is rounded off";
    Frame();
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "UI/DAY/noSuchPicture"), 1);
}

// One pair of alphas and the colour they must give. The image's alpha and its group's are
// multiplied: 0.5 × 0.5 leaves a quarter of red, 255 × 0.25 = 64, over three quarters of blue,
// 191.
struct BlendCase {
    const char* name;
    float imageAlpha;
    float groupAlpha;
    Rgba expected;  // red over blue
};

TEST_F(RendererTest, HalfTransparentImagesBlendOverWhatIsBehind) {
    const BlendCase cases[] = {
        {"image alpha", 0.5f, 1.0f, {128, 0, 127, 255}},
        {"group alpha", 1.0f, 0.5f, {128, 0, 127, 255}},
        {"both multiply", 0.5f, 0.5f, {64, 0, 191, 255}},
        {"invisible", 1.0f, 0.0f, {0, 0, 255, 255}},
    };
    AddImage("", Color::Rgb255(0, 0, 255), {0, 0}, {400, 400});
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& group = Node("Group", {0, 0}, {300, 300});
        // The alpha sits on the parent while the image is its child, so this also shows that a
        // group's alpha reaches what is under it.
        group.AddComponent<engine::CanvasGroup>().alpha = c.groupAlpha;
        AddImage("", Color::Rgb255(255, 0, 0).WithAlpha(c.imageAlpha), {0, 0}, {200, 200}, &group);
        SDL_Surface* s = Frame();
        EXPECT_TRUE(Near(Pixel(s, 270, 480), c.expected, 3)) << Pixel(s, 270, 480);
        engine().Destroy(&group);
    }
}

TEST_F(RendererTest, RotationAndScaleTurnAndGrowTheRectangle) {
    engine::Image& bar = AddImage("", Color::White(), {0, 0}, {200, 40});
    // Turned by 90 degrees, the 200 × 40 bar is 40 wide and 200 high. A point 80 above the centre
    // is now inside, and one 80 to the right is well past the new half width of 20.
    bar.gameObject().transform.localEulerAngles.z = 90;
    SDL_Surface* s = Frame();
    EXPECT_TRUE(Near(Pixel(s, 270, 480 + 80), {255, 255, 255, 255}, 2)) << "along the turned bar";
    EXPECT_FALSE(Near(Pixel(s, 270 + 80, 480), {255, 255, 255, 255}, 60)) << "where the bar used to be";

    // The turn is undone first, so that doubling x lengthens the bar along the screen's x axis.
    // Its right end moves from 100 to 200 from the centre, and the probe at 180 is covered only
    // when the scale is applied.
    bar.gameObject().transform.localEulerAngles.z = 0;
    bar.gameObject().transform.localScale = {2, 1, 1};
    s = Frame();
    EXPECT_TRUE(Near(Pixel(s, 270 + 180, 480), {255, 255, 255, 255}, 2)) << "scaled to 400 wide";
}

// One way of filling a 200 × 200 image, with a point on each side of the fill's edge. Offsets have
// y upwards: a vertical quarter covers -100 to -50 from the centre, so -80 is coloured and 10 is
// not. A radial quarter covers the upper right, and three quarters leave only the upper left
// empty.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    float amount;
    engine::Vec2 filled;  // offsets from the centre that must be coloured
    engine::Vec2 empty;   // and that must not
};

TEST_F(RendererTest, FilledImagesShowTheirFractionOnly) {
    const FillCase cases[] = {
        {"horizontal half", engine::FillMethod::Horizontal, 0.5f, {-60, 0}, {60, 0}},
        {"vertical quarter", engine::FillMethod::Vertical, 0.25f, {0, -80}, {0, 10}},
        {"radial quarter, clockwise from the top", engine::FillMethod::Radial360, 0.25f, {50, 50}, {-50, 50}},
        {"radial three quarters", engine::FillMethod::Radial360, 0.75f, {-50, -50}, {-50, 50}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image& image = AddImage("", Color::Rgb255(250, 250, 0), {0, 0}, {200, 200});
        image.filled = true;
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        SDL_Surface* s = Frame();
        const Rgba yellow{250, 250, 0, 255};
        // The coloured point must match closely, while the empty one need only be clearly
        // different from yellow, since the background's own colour does not matter here.
        EXPECT_TRUE(Near(Pixel(s, 270 + static_cast<int>(c.filled.x), 480 + static_cast<int>(c.filled.y)),
                         yellow, 2));
        EXPECT_FALSE(
            Near(Pixel(s, 270 + static_cast<int>(c.empty.x), 480 + static_cast<int>(c.empty.y)), yellow, 60));
        engine().Destroy(&image.gameObject());
    }
}

TEST_F(RendererTest, AStretchedFrameShowsNoSeamsBetweenItsPiecesAtAnyPlacement) {
    // Nine-slice frames over black: every pixel inside must be the frame's white. A pill's
    // borders take its whole height, so its top and bottom pieces meet with no middle between;
    // drawn small (a screen scaled down to a landscape window) that edge lands between pixels.
    struct Case {
        const char* sprite;
        float scale;
        engine::Vec2 size;    // on the screen
        engine::Vec2 inside;  // half the probed rectangle
    };
    AddImage("", Color::Rgb255(0, 0, 0), {0, 0}, {540, 960});
    for (const Case c : {Case{"", 1, {203.37f, 121.9f}, {90, 50}},
                         Case{"UI/RedPacket/pill", 0.3645f, {300, 20.05f}, {100, 6}},
                         Case{"UI/RedPacket/pill", 0.3645f, {300, 21.16f}, {100, 6}}}) {
        // The fractions place the frame's edges at different points between pixels, and x gets 0.6
        // of the y offset so that both axes do not shift alike: 0.77 up goes with 0.462 across.
        for (const float y : {0.0f, 0.3f, 0.5f, 0.77f}) {
            SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(y));
            engine::GameObject& scaled = Node("Scaled", {y * 0.6f, y}, {10, 10});
            scaled.transform.localScale = {c.scale, c.scale, 1};
            // Sizes are given as seen on the screen, so they are divided by the parent's scale,
            // which then multiplies them back: 300 / 0.3645 is about 823 units, drawn 300 pixels
            // wide.
            AddImage(c.sprite, Color::White(), {0, 0}, {c.size.x / c.scale, c.size.y / c.scale}, &scaled);
            SDL_Surface* s = Frame();
            const int dx = static_cast<int>(c.inside.x);
            const int dy = static_cast<int>(c.inside.y);
            // The probed rectangle stays clear of the frame's own edge, whose soft pixels would
            // count as different: the pill 20.05 high reaches about 10 from its centre and is read
            // to 6.
            EXPECT_EQ(CountDifferent(s, 270 - dx, 480 - dy, 270 + dx, 480 + dy, {255, 255, 255, 255}, 8), 0);
            engine().Destroy(&scaled);
        }
    }
}

TEST_F(RendererTest, APressedButtonIsDarkerUntilReleased) {
    engine::Image& face = AddImage("", Color::White(), {0, 0}, {200, 100});
    face.gameObject().AddComponent<engine::Button>();
    const Rgba up = Pixel(Frame(), 270, 480);
    // The pointer changes before the next Frame, because Frame runs the engine's frame, in which
    // the button can react, and then draws the result.
    engine().input().PointerDown({270, 480});
    const Rgba down = Pixel(Frame(), 270, 480);
    engine().input().PointerUp({270, 480});
    const Rgba released = Pixel(Frame(), 270, 480);
    // A fixed drop of more than 30 is asked for, not an exact shade, so the pressed tint may be
    // adjusted without touching this test. The released face must come back to the first colour
    // within 1.
    EXPECT_LT(down.r, up.r - 30);
    EXPECT_TRUE(Near(released, up, 1));
}

TEST_F(RendererTest, HigherSortingOrderCanvasesDrawOnTop) {
    // This canvas is an object of its own, apart from the fixture's canvas. Both squares have the
    // same place and size, so the one pixel read tells which canvas was drawn last.
    engine::GameObject& top = engine().CreateObject("Top");
    top.AddComponent<engine::Canvas>().sortingOrder = 5;
    AddImage("", Color::Rgb255(0, 255, 0), {0, 0}, {100, 100}, &top);
    AddImage("", Color::Rgb255(255, 0, 0), {0, 0}, {100, 100});  // later in the tree, lower order
    EXPECT_TRUE(Near(Pixel(Frame(), 270, 480), {0, 255, 0, 255}, 2));
}

TEST_F(RendererTest, ParticlesAreDrawnWhereTheyFly) {
    engine::GameObject& emitterObject = Node("Burst", {0, 0}, {10, 10});
    auto& emitter = emitterObject.AddComponent<engine::ParticleEmitter>();
    emitter.colors = {Color::Rgb255(255, 0, 255)};
    // Equal limits take the chance out of size and speed. With no speed and no gravity the
    // particle stays at the emitter's centre, where its 30 units cover the probed pixel.
    emitter.sizeMin = emitter.sizeMax = 30;
    emitter.speedMin = emitter.speedMax = 0;
    emitter.gravity = 0;
    emitter.Emit(1);
    SDL_Surface* s = Frame();
    const Rgba c = Pixel(s, 270, 480);
    // Broad bounds only: red and blue must be strong and green weak, so the particle need not show
    // its exact colour.
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.g, 80);
    EXPECT_GT(c.b, 150);
}

// A screen, its match value and two probes. Match 0 scales the reference layout by the screen's
// width, 1 by its height.
struct MatchCase {
    const char* name;
    engine::Vec2 screen;
    float match;
    // Probes in screen pixels for a 1080 × 1920 reference-sized image at the canvas centre.
    engine::Vec2 inside;
    engine::Vec2 outside;
};

class CanvasMatchTest : public RenderTest, public ::testing::WithParamInterface<MatchCase> {
protected:
    // The base fixture needs the screen and the match when it is constructed, so the parameter is
    // read here; GoogleTest sets it before it makes the fixture.
    CanvasMatchTest() : RenderTest(GetParam().screen, {1080, 1920}, GetParam().match) {}
};

TEST_P(CanvasMatchTest, TheReferenceLayoutFitsTheMatchedSide) {
    AddImage("", Color::Rgb255(255, 128, 0), {0, 0}, {1080, 1920});
    SDL_Surface* s = Frame();
    const MatchCase& c = GetParam();
    // The probes are coordinates for one screen size, so the test stops if the surface has
    // another.
    ASSERT_EQ(s->w, static_cast<int>(c.screen.x));
    // On the tall screen the image covers 220 to 1180 of the 1400 rows, so row 1395 is outside. On
    // the wide one it covers about 253 pixels to each side of 800, so x 1070 is outside.
    EXPECT_TRUE(
        Near(Pixel(s, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), {255, 128, 0, 255}, 2));
    EXPECT_FALSE(
        Near(Pixel(s, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), {255, 128, 0, 255}, 40));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasMatchTest,
    ::testing::Values(
        // Tall 540 × 1400, width matched: scale 0.5, the image spans the width, 960 high of 1400.
        MatchCase{"tall_width", {540, 1400}, 0, {537, 700}, {270, 1400 - 5}},
        // Wide 1600 × 900, height matched: scale 900/1920, 506 wide in the middle, full height.
        MatchCase{"wide_height", {1600, 900}, 1, {800, 897}, {800 + 270, 450}}),
    support::CaseName{});

}  // namespace

TEST_F(RendererTest, AnOpaqueBackdropHidesWhatLiesUnderItUntilItFades) {
    // Two skins' backgrounds (RGB pictures) stacked over the whole screen, as the shell's
    // backdrop lies over the play screen's; the red square below both is never seen.
    AddImage("", Color::Rgb255(255, 0, 0), {0, 0}, {200, 200});
    AddImage("UI/DAY/background", Color::White(), {0, 0}, {540, 960});
    engine::Image& backdrop = AddImage("UI/NIGHT/background", Color::White(), {0, 0}, {540, 960});
    SDL_Surface* s = Frame();
    // Held by reference on purpose: the checks after the later Frame calls read the new frame's
    // figures through it.
    const auto& stats = capture_->renderer()->lastFrame();
    EXPECT_EQ(stats.hidden, stats.drawCalls - 1);  // all but the backdrop
    const Rgba night = Pixel(s, 270, 480);

    backdrop.color = Color::White().WithAlpha(0.5f);  // a fading backdrop hides nothing
    s = Frame();
    // The faded backdrop no longer hides what is below it, but the opaque day background still
    // hides the square. Two draw calls are therefore visible, the backdrop and that background,
    // and the rest are hidden.
    EXPECT_EQ(stats.hidden, stats.drawCalls - 2);  // the square's pieces only
    EXPECT_FALSE(Near(Pixel(s, 270, 480), night, 3)) << Pixel(s, 270, 480);

    backdrop.color = Color::White();  // drawn again from the copy scaled to the screen
    s = Frame();
    EXPECT_TRUE(Near(Pixel(s, 270, 480), night, 0)) << Pixel(s, 270, 480);
    // The count equals all 518,400 pixels of the screen, which means that not one of them is close
    // to the square's red.
    EXPECT_EQ(CountDifferent(s, 0, 0, 540, 960, {255, 0, 0, 255}, 40), 540 * 960);
}

TEST_F(RendererTest, AKeptPictureRedrawsOnlyWhatChangedAndShowsWhatAWholeDrawShows) {
    AddImage("UI/DAY/background", Color::White(), {0, 0}, {540, 960});
    engine::Image& square = AddImage("", Color::Rgb255(200, 30, 30), {-150, 0}, {80, 80});
    engine::Text& label = AddText("12", 60, {100, 250}, {200, 100});
    AddImage("", Color::Rgb255(30, 30, 200), {0, -300}, {300, 60});  // stays as it is
    ASSERT_NE(Frame(), nullptr);
    platform_sdl::Renderer& renderer = *capture_->renderer();
    // Switched on after the first frame, so the next one finds no kept picture and must draw the
    // whole screen before partial redraws can begin.
    renderer.KeepPicture(true);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(renderer.lastFrame().redrawn, 540 * 960) << "nothing kept yet: drawn whole";

    platform_sdl::OffscreenCapture whole(engine());  // another renderer, drawing every frame whole
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        square.gameObject().transform.localPosition.x += 37;  // moved and turned
        square.gameObject().transform.localEulerAngles.z += 20;
        label.text = std::to_string(13 + step);
        SDL_Surface* kept = Frame();
        ASSERT_NE(kept, nullptr);
        EXPECT_GT(renderer.lastFrame().redrawn, 0);
        // The limit is 64,800 pixels. The square's diagonal is about 113, so its old and new
        // places fit in about 150 × 113, and the label's box is 200 × 100: some 37,000 together,
        // which leaves room for margins.
        EXPECT_LT(renderer.lastFrame().redrawn, 540 * 960 / 8) << "only around the square and the label";
        // Render follows Frame with no change to the scene between them, so both renderers draw
        // the same state and any difference comes from keeping the picture.
        SDL_Surface* reference = whole.Render();
        ASSERT_NE(reference, nullptr);
        int different = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                different += Near(Pixel(kept, x, y), Pixel(reference, x, y), 2) ? 0 : 1;
            }
        }
        // Up to 40 of the 518,400 pixels may differ by more than 2, which allows for rounding at
        // edges but not for a strip left over from the old place.
        EXPECT_LE(different, 40) << "the kept picture shows what a whole draw shows";
    }
    // Copied before the next Frame replaces the figure, for use in the failure message.
    const long long before = renderer.lastFrame().redrawn;
    ASSERT_NE(Frame(), nullptr);  // nothing changed: nothing redrawn, the picture copied as it is
    EXPECT_EQ(renderer.lastFrame().redrawn, 0) << "the frame before redrew " << before;
}

TEST_F(RendererTest, ASmallSlowChangeWaitsAStepWhenAllowedAndAJumpDoesNot) {
    AddImage("UI/DAY/background", Color::White(), {0, 0}, {540, 960});
    engine::Image& square = AddImage("", Color::Rgb255(200, 30, 30), {0, 0}, {60, 60});
    ASSERT_NE(Frame(), nullptr);
    // The renderer is driven directly here, because the test needs Draw's answer: whether a
    // picture was drawn. The last argument tells it whether a small change may wait.
    platform_sdl::Renderer& renderer = *capture_->renderer();
    (void)renderer.Draw(540, 960, true, false);  // the frame on show is this one
    EXPECT_FALSE(renderer.Draw(540, 960, true, true)) << "nothing changed";

    square.gameObject().transform.localPosition.x += 1;  // a creep
    EXPECT_FALSE(renderer.Draw(540, 960, true, true)) << "waits a step";
    // Nothing has moved since the call that waited, so a true answer shows that the put-off change
    // was still pending and had not been taken as shown.
    EXPECT_TRUE(renderer.Draw(540, 960, true, false)) << "drawn at the next step";
    square.gameObject().transform.localPosition.x += 1;
    EXPECT_TRUE(renderer.Draw(540, 960, true, false)) << "not allowed to wait: drawn";

    square.gameObject().transform.localPosition.x += 40;  // a jump
    EXPECT_TRUE(renderer.Draw(540, 960, true, true));
    // The centre stays where it is while the square grows from 60 to 180 across, so a change of
    // size alone must also count as too large to wait.
    square.gameObject().transform.localScale = {3, 3, 1};  // grows large
    EXPECT_TRUE(renderer.Draw(540, 960, true, true));
}

TEST_F(RendererTest, WhatIsDrawnAgainStaysInsideTheRegionThatChanged) {
    // An opaque picture drawn whole comes from a copy scaled to its size, made anew as it grows,
    // in the middle of the region being drawn again; a veil over everything is drawn after it
    // there, and nowhere else.
    AddImage("UI/DAY/background", Color::White(), {0, 0}, {540, 960});
    engine::Image& photo = AddImage("UI/NIGHT/background", Color::White(), {120, 120}, {90, 160});
    // The veil is see-through, so painting it a second time outside the changed region would tint
    // those pixels twice. That makes any drawing beyond the region visible in the comparison
    // below.
    AddImage("", Color::Rgb255(30, 30, 200).WithAlpha(0.3f), {0, 0}, {540, 960});
    ASSERT_NE(Frame(), nullptr);
    capture_->renderer()->KeepPicture(true);
    SDL_Surface* first = Frame();
    ASSERT_NE(first, nullptr);
    // A copy of its own keeps the first picture's pixels for all three rounds, whatever later
    // frames do to the surface that Frame returned. The test owns it and frees it at the end.
    SDL_Surface* before = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
    for (int step = 0; step < 3; ++step) {
        // After three steps the photo is 102 × 181 around row 600, so it reaches down to about row
        // 510 and never into the 400 rows compared.
        photo.gameObject().transform.sizeDelta = photo.gameObject().transform.sizeDelta + engine::Vec2{4, 7};
        SDL_Surface* now = Frame();
        ASSERT_NE(now, nullptr);
        int changedOutside = 0;  // the lower half of the screen, far from the photo
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 540; ++x) {
                // No tolerance here: a pixel outside the region must be left exactly as it was.
                changedOutside += Near(Pixel(now, x, y), Pixel(before, x, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(changedOutside, 0) << "step " << step;
    }
    SDL_FreeSurface(before);
}
