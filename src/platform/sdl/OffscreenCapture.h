#pragma once
// Draws the scene without a display: SDL's software renderer on a surface of the screen's
// size (no video subsystem needed). Serves `--screenshot` and the game's own captures; a
// capture in the background is drawn at once and encoded on a worker thread (PngWriter).

#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/core/ScreenCapture.h"
#include "platform/sdl/PngWriter.h"

namespace engine {
class Engine;
}

namespace platform_sdl {

class FontLibrary;
class Renderer;

class OffscreenCapture final : public engine::ScreenCapture {
public:
    /// fonts null: opens the font library itself when it first draws.
    explicit OffscreenCapture(engine::Engine& engine, std::shared_ptr<FontLibrary> fonts = nullptr);
    ~OffscreenCapture() override;
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    bool CapturePng(const std::filesystem::path& file) override;
    bool CapturePngInBackground(const std::filesystem::path& file) override;
    /// Draws the scene as it stands (screen size: engine.input().screenSize()); null on failure.
    SDL_Surface* Render();
    /// The renderer of the last Render (null before the first).
    [[nodiscard]] Renderer* renderer() const { return renderer_.get(); }

    /// Waits until the picture being written in the background, if any, is written.
    void FinishWriting();

private:
    bool Prepare(int width, int height);
    void Release();

    engine::Engine& engine_;
    std::shared_ptr<FontLibrary> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    BackgroundPngWriter writer_;
};

}  // namespace platform_sdl
