/*
 * Draws the scene with SDL's software renderer into a surface in memory and hands that surface to
 * the PNG writer. Both kinds of capture go through Render, which asks for the picture's size, lets
 * Prepare reuse or rebuild the surface and its renderers, and draws. The surface stays with this
 * object and is drawn over by the next Render, so the background path gives the worker thread a
 * copy.
 */
#include "platform/sdl/OffscreenCapture.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/Renderer.h"

namespace platform_sdl {

OffscreenCapture::OffscreenCapture(engine::Engine& engine, std::shared_ptr<FontLibrary> fonts)
    : engine_(engine), fonts_(std::move(fonts)), writer_(engine.log()) {}

OffscreenCapture::~OffscreenCapture() {
    writer_.Finish();
    Release();
}

void OffscreenCapture::FinishWriting() {
    writer_.Finish();
}

// The surface goes last because the SDL renderer draws into it. Pointers are set to null, so a
// second call or a half-built set does no harm.
void OffscreenCapture::Release() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_ != nullptr) {
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

bool OffscreenCapture::Prepare(int width, int height) {
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) {
        return true;
    }
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ != nullptr) {
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (sdl_ == nullptr) {
        engine_.log().Error(std::string("Screen capture: no software renderer: ") + SDL_GetError());
        Release();
        return false;
    }
    // Release leaves fonts_ alone, so a new screen size does not search for the font again.
    if (!fonts_) {
        fonts_ = FontLibrary::Open(engine_.log());
    }
    renderer_ = std::make_unique<Renderer>(sdl_, engine_, fonts_);
    return true;
}

SDL_Surface* OffscreenCapture::Render() {
    const auto size = CaptureSize(engine_);
    if (!size) {
        return nullptr;
    }
    const auto [width, height] = *size;
    if (!Prepare(width, height)) {
        return nullptr;
    }
    renderer_->Draw(width, height);
    // SDL may hold drawing commands back in a batch; the flush brings them into the surface before
    // its pixels are read.
    SDL_RenderFlush(sdl_);
    return surface_;
}

bool OffscreenCapture::CapturePng(const std::filesystem::path& file) {
    writer_.Finish();  // an earlier picture in the background lands first
    SDL_Surface* surface = Render();
    return surface != nullptr && WritePng(surface, file, engine_.log());
}

bool OffscreenCapture::CapturePngInBackground(const std::filesystem::path& file) {
    SDL_Surface* surface = Render();
    SDL_Surface* picture = surface != nullptr ? SDL_DuplicateSurface(surface) : nullptr;
    if (picture == nullptr) {
        if (surface != nullptr) {
            engine_.log().Error(std::string("Screen capture: no memory for the picture: ") + SDL_GetError());
        }
        return false;
    }
    writer_.Start(picture, file);
    return true;
}

}  // namespace platform_sdl
