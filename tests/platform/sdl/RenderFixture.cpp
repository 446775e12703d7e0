/*
 * Builds a scene with one scaled canvas, hangs test objects under it and turns the engine's frames
 * into surfaces whose pixels can be compared. The constructor loads the scene, which sets the
 * canvas that Node uses as default parent; AddImage and AddText both go through Node. Frame then
 * advances the engine once before rendering, so changes made since the last frame are included.
 * Pixel and CountDifferent read the surface Frame returned, with y counted from the bottom.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <ostream>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

bool Near(Rgba actual, Rgba expected, int tolerance) {
    // The limit is inclusive and applies to each channel alone, alpha too: with tolerance 2, a
    // difference of 2 in all four still matches.
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Rgba c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

RenderTest::RenderTest(engine::Vec2 screen, engine::Vec2 reference, float match)
    : EngineFixture({.seed = 3, .screenSize = screen}) {
    // The screen parameters are captured by copy, so the callback does not depend on the
    // constructor's arguments staying alive.
    engine().RegisterScene("test", [this, reference, match](engine::Engine& e, engine::Scene&) {
        canvas_ = &e.CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        auto& scaler = canvas_->AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = reference;
        scaler.matchWidthOrHeight = match;
    });
    engine().LoadScene("test");
    capture_ = std::make_unique<platform_sdl::OffscreenCapture>(engine());
}

engine::GameObject& RenderTest::Node(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                     engine::GameObject* parent) {
    engine::GameObject& o = engine().CreateObject(name, parent != nullptr ? parent : canvas_);
    o.transform.localPosition = {position.x, position.y, 0};
    o.transform.sizeDelta = size;
    return o;
}

engine::Image& RenderTest::AddImage(const std::string& sprite, engine::Color color, engine::Vec2 position,
                                    engine::Vec2 size, engine::GameObject* parent) {
    auto& image = Node("Image", position, size, parent).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& RenderTest::AddText(const std::string& text, int fontSize, engine::Vec2 position,
                                  engine::Vec2 size, engine::GameObject* parent) {
    auto& label = Node("Text", position, size, parent).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = engine::Color::White();
    return label;
}

SDL_Surface* RenderTest::Frame() {
    engine().RunFrame();
    SDL_Surface* surface = capture_->Render();
    // The ASSERT macros need a void function, so a null surface is recorded as a failure here and
    // still returned.
    EXPECT_NE(surface, nullptr);
    return surface;
}

Rgba RenderTest::Pixel(SDL_Surface* surface, int x, int y) {
    // Surface rows run downwards: at height 960, y 0 is row 959 and y 480 is row 479.
    const int row = surface->h - 1 - y;  // screen y is up
    if (x < 0 || x >= surface->w || row < 0 || row >= surface->h) {
        ADD_FAILURE() << "pixel outside the surface: " << x << ", " << y;
        return {};
    }
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its pixels; each
    // pixel is taken as four bytes.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    // Decoding through the surface's format keeps the result independent of its channel order.
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

int RenderTest::CountDifferent(SDL_Surface* surface, int x0, int y0, int x1, int y1, Rgba colour,
                               int tolerance) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += Near(Pixel(surface, x, y), colour, tolerance) ? 0 : 1;
        }
    }
    return count;
}
