#pragma once
// The screen capture while the window runs: the frame is drawn by the window's own renderer
// into a texture of the screen's size (its pictures are loaded already, and the drawing is
// the display's), read back, and encoded as PNG on a worker thread. A capture in the background
// is listed at once (the scene as it stands) and drawn a piece after each frame shown (Advance),
// so that no frame waits for the whole of it; it is then read back and written.

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/core/ScreenCapture.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/Renderer.h"

namespace engine {
class Engine;
}

namespace platform_sdl {

class WindowCapture final : public engine::ScreenCapture {
public:
    /// The drawing a capture in the background gets after each frame shown.
    static constexpr std::chrono::milliseconds kDrawingPerFrame{6};

    WindowCapture(engine::Engine& engine, Renderer& renderer);
    ~WindowCapture() override;
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    bool CapturePng(const std::filesystem::path& file) override;
    bool CapturePngInBackground(const std::filesystem::path& file) override;
    /// Draws on the capture under way, if any, for about `budget`; once it is drawn whole it is
    /// read back and handed to the worker. Called by the window loop after each frame shown.
    void Advance(std::chrono::duration<double> budget = kDrawingPerFrame);
    /// Whether a capture is listed and not yet drawn whole.
    [[nodiscard]] bool drawing() const { return pending_.has_value(); }

private:
    struct Pending {
        Renderer::ListedFrame frame;
        std::filesystem::path file;
    };
    /// The target texture of the screen's size (kept while the size stays); null, logged, when
    /// the renderer cannot draw into one.
    [[nodiscard]] SDL_Texture* Target(int width, int height);
    /// Reads the target back as a new surface; null (logged) on failure.
    [[nodiscard]] SDL_Surface* ReadBack(int width, int height);

    engine::Engine& engine_;
    Renderer& renderer_;
    SDL_Texture* target_ = nullptr;  // kept while the screen keeps its size
    int width_ = 0;
    int height_ = 0;
    std::optional<Pending> pending_;
    BackgroundPngWriter writer_;
};

}  // namespace platform_sdl
