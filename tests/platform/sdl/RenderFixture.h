#pragma once
// An engine with one root canvas and an offscreen renderer, and helpers to build
// small scenes and read the pixels of a drawn frame (screen coordinates, origin bottom left).

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/OffscreenCapture.h"
#include "support/EngineFixture.h"

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

/// Whether every channel of two colours is within the tolerance.
[[nodiscard]] bool Near(Rgba actual, Rgba expected, int tolerance);
std::ostream& operator<<(std::ostream& out, Rgba c);

class RenderTest : public support::EngineFixture {
protected:
    explicit RenderTest(engine::Vec2 screen = {540, 960}, engine::Vec2 reference = {540, 960},
                        float match = 0);

    /// A child of the canvas (or of parent) at a canvas position with a size.
    engine::GameObject& Node(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                             engine::GameObject* parent = nullptr);
    engine::Image& AddImage(const std::string& sprite, engine::Color color, engine::Vec2 position,
                            engine::Vec2 size, engine::GameObject* parent = nullptr);
    engine::Text& AddText(const std::string& text, int fontSize, engine::Vec2 position, engine::Vec2 size,
                          engine::GameObject* parent = nullptr);
    /// Runs one frame and draws it.
    SDL_Surface* Frame();

public:
    [[nodiscard]] static Rgba Pixel(SDL_Surface* surface, int x, int y);
    /// Pixels inside [x0, x1) × [y0, y1) that differ from the colour by more than the tolerance.
    [[nodiscard]] static int CountDifferent(SDL_Surface* surface, int x0, int y0, int x1, int y1, Rgba colour,
                                            int tolerance);

protected:
    engine::GameObject* canvas_ = nullptr;
    std::unique_ptr<platform_sdl::OffscreenCapture> capture_;
};
