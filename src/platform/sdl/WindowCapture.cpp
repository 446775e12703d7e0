/*
 * Redraws the current frame into an offscreen texture, reads the pixels back into a surface and
 * has them written as PNG. Both capture calls share Grab and differ in who encodes: one writes
 * before returning, the other passes the surface to the background writer.
 */
#include "platform/sdl/WindowCapture.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/sdl/Renderer.h"

namespace platform_sdl {

WindowCapture::WindowCapture(engine::Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer), writer_(engine.log()) {}

// The target belongs to the window's renderer, which must therefore outlive this object.
WindowCapture::~WindowCapture() {
    writer_.Finish();
    if (target_ != nullptr) {
        SDL_DestroyTexture(target_);
    }
}

SDL_Surface* WindowCapture::Grab() {
    const auto size = CaptureSize(engine_);
    if (!size) {
        return nullptr;
    }
    const auto [width, height] = *size;
    SDL_Renderer* sdl = renderer_.sdl();
    // After a failed creation the target is null, so the next capture tries again even at the same
    // size.
    if (target_ == nullptr || width_ != width || height_ != height) {
        if (target_ != nullptr) {
            SDL_DestroyTexture(target_);
        }
        target_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        width_ = width;
        height_ = height;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Any of the three failures ends here; SDL_FreeSurface accepts null, so the surface needs no
    // separate check.
    if (target_ == nullptr || picture == nullptr || SDL_SetRenderTarget(sdl, target_) != 0) {
        engine_.log().Error(std::string("Screen capture: the window cannot draw a picture: ") +
                            SDL_GetError());
        SDL_FreeSurface(picture);
        return nullptr;
    }
    renderer_.DrawCopy(width, height);
    const bool read =
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) == 0;
    // Only after the read, because SDL_RenderReadPixels reads the current target. Null makes the
    // window the target again.
    SDL_SetRenderTarget(sdl, nullptr);
    if (!read) {
        engine_.log().Error(std::string("Screen capture: the picture cannot be read back: ") +
                            SDL_GetError());
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

bool WindowCapture::CapturePng(const std::filesystem::path& file) {
    writer_.Finish();
    SDL_Surface* picture = Grab();
    const bool written = picture != nullptr && WritePng(picture, file, engine_.log());
    SDL_FreeSurface(picture);
    return written;
}

// True means the picture was handed to the writer, not that the file exists yet. The surface is
// not freed here.
bool WindowCapture::CapturePngInBackground(const std::filesystem::path& file) {
    SDL_Surface* picture = Grab();
    if (picture == nullptr) {
        return false;
    }
    writer_.Start(picture, file);
    return true;
}

}  // namespace platform_sdl
