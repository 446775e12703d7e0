#pragma once
// The screen capture while the window runs: the frame is drawn by the window's own renderer
// into a texture of the screen's size (its pictures are loaded already, and the drawing is
// the display's), read back, and encoded as PNG on a worker thread.

#include <SDL.h>

#include <filesystem>

#include "engine/core/ScreenCapture.h"
#include "platform/sdl/PngWriter.h"

namespace engine {
class Engine;
}

namespace platform_sdl {

class Renderer;

class WindowCapture final : public engine::ScreenCapture {
public:
    WindowCapture(engine::Engine& engine, Renderer& renderer);
    ~WindowCapture() override;
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    bool CapturePng(const std::filesystem::path& file) override;
    bool CapturePngInBackground(const std::filesystem::path& file) override;

private:
    /// The frame as it stands, as a new surface; null (logged) when it cannot be drawn or read.
    [[nodiscard]] SDL_Surface* Grab();

    engine::Engine& engine_;
    Renderer& renderer_;
    SDL_Texture* target_ = nullptr;  // kept while the screen keeps its size
    int width_ = 0;
    int height_ = 0;
    BackgroundPngWriter writer_;
};

}  // namespace platform_sdl
