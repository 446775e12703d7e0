/*
 * Turns the scene into a PNG in four steps: list it, draw the list into a texture, read the pixels
 * into a surface, encode them. CapturePng goes through all of them before it returns, while
 * CapturePngInBackground only stores the list in pending_ and leaves the rest to Advance. Both
 * draw into the one target_, so a pending capture is brought to its end before another starts. The
 * visible frames come from the same renderer, which is why the render target goes back to the
 * window after each piece of drawing.
 */
#include "platform/sdl/WindowCapture.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace platform_sdl {

WindowCapture::WindowCapture(engine::Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer), writer_(engine.log()) {}

WindowCapture::~WindowCapture() {
    Advance(std::chrono::hours(1));  // a capture under way is finished and written
    // Comes after Advance, which may just have handed the writer one more picture.
    writer_.Finish();
    if (target_ != nullptr) {
        SDL_DestroyTexture(target_);
    }
}

SDL_Texture* WindowCapture::Target(int width, int height) {
    if (target_ == nullptr || width_ != width || height_ != height) {
        if (target_ != nullptr) {
            SDL_DestroyTexture(target_);
        }
        target_ = SDL_CreateTexture(renderer_.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width,
                                    height);
        // Recorded even if the creation failed: target_ is null then, so the next call tries again
        // whatever the size.
        width_ = width;
        height_ = height;
    }
    if (target_ == nullptr) {
        engine_.log().Error(std::string("Screen capture: the window cannot draw a picture: ") +
                            SDL_GetError());
    }
    return target_;
}

SDL_Surface* WindowCapture::ReadBack(int width, int height) {
    SDL_Renderer* sdl = renderer_.sdl();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first step that fails, so the pixels are touched only when the
    // surface exists and the target is set.
    const bool read =
        picture != nullptr && SDL_SetRenderTarget(sdl, target_) == 0 &&
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) == 0;
    // Done after a failure too, or the next frames would be drawn into the texture instead of the
    // window.
    SDL_SetRenderTarget(sdl, nullptr);
    if (!read) {
        engine_.log().Error(std::string("Screen capture: the picture cannot be read back: ") +
                            SDL_GetError());
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

// True means that the scene was listed, not that a file exists: what fails later is only logged.
bool WindowCapture::CapturePngInBackground(const std::filesystem::path& file) {
    Advance(std::chrono::hours(1));  // one capture under way at a time
    const auto size = CaptureSize(engine_);
    if (!size || Target(size->first, size->second) == nullptr) {
        return false;
    }
    pending_.emplace(Pending{renderer_.List(size->first, size->second), file});
    return true;
}

void WindowCapture::Advance(std::chrono::duration<double> budget) {
    if (!pending_) {
        return;
    }
    SDL_Renderer* sdl = renderer_.sdl();
    const int width = pending_->frame.width();
    const int height = pending_->frame.height();
    bool drawn = false;
    // The size is the listed frame's own, so Target gives back the same texture and the pieces
    // drawn by earlier calls are still in it.
    if (Target(width, height) != nullptr && SDL_SetRenderTarget(sdl, target_) == 0) {
        drawn = renderer_.DrawListed(pending_->frame, budget);
        SDL_SetRenderTarget(sdl, nullptr);
    } else {
        engine_.log().Error(std::string("Screen capture: the window cannot draw a picture: ") +
                            SDL_GetError());
        pending_.reset();
        return;
    }
    if (!drawn) {
        return;
    }
    const std::filesystem::path file = std::move(pending_->file);
    // Cleared before the read-back, so a failure there drops the capture instead of repeating it
    // after every frame.
    pending_.reset();
    if (SDL_Surface* picture = ReadBack(width, height)) {
        writer_.Start(picture, file);
    }
}

bool WindowCapture::CapturePng(const std::filesystem::path& file) {
    Advance(std::chrono::hours(1));
    writer_.Finish();
    const auto size = CaptureSize(engine_);
    if (!size || Target(size->first, size->second) == nullptr) {
        return false;
    }
    Renderer::ListedFrame frame = renderer_.List(size->first, size->second);
    SDL_Renderer* sdl = renderer_.sdl();
    if (SDL_SetRenderTarget(sdl, target_) != 0) {
        engine_.log().Error(std::string("Screen capture: the window cannot draw a picture: ") +
                            SDL_GetError());
        return false;
    }
    (void)renderer_.DrawListed(frame, std::chrono::hours(1));
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_Surface* picture = ReadBack(size->first, size->second);
    const bool written = picture != nullptr && WritePng(picture, file, engine_.log());
    // Freeing null does nothing, so a failed read-back may come through here as well.
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace platform_sdl
