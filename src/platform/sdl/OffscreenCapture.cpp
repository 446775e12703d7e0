#include "platform/sdl/OffscreenCapture.h"

#include <SDL_image.h>

#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace platform_sdl {

namespace {

/// Writes the picture as PNG; false with a logged error. A regular file (or none yet) is
/// written under a temporary name and renamed into place; anything else (a device such as
/// /dev/full) is written as it is, and never replaced.
bool WritePng(SDL_Surface* picture, const std::filesystem::path& file, engine::Log& log) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const bool regular = !std::filesystem::exists(file, ec) || std::filesystem::is_regular_file(file, ec);
    const std::filesystem::path target = regular ? std::filesystem::path(file.string() + ".tmp") : file;
    std::string failure;
    if (SDL_RWops* out = SDL_RWFromFile(target.c_str(), "wb")) {
        if (IMG_SavePNG_RW(picture, out, 0) != 0) {
            failure = IMG_GetError();
        }
        if (SDL_RWclose(out) != 0 && failure.empty()) {  // buffered bytes that could not be written
            failure = SDL_GetError();
        }
    } else {
        failure = SDL_GetError();
    }
    if (failure.empty() && regular) {
        std::filesystem::rename(target, file, ec);
        if (ec) {
            failure = ec.message();
        }
    }
    if (!failure.empty()) {
        if (regular) {
            std::filesystem::remove(target, ec);
        }
        log.Error("Screen capture: cannot write " + file.string() + ": " + failure);
        return false;
    }
    return true;
}

}  // namespace

OffscreenCapture::OffscreenCapture(engine::Engine& engine, std::shared_ptr<FontLibrary> fonts)
    : engine_(engine), fonts_(std::move(fonts)) {}

OffscreenCapture::~OffscreenCapture() {
    FinishWriting();
    Release();
}

void OffscreenCapture::FinishWriting() {
    if (writing_.valid()) {
        writing_.get();
    }
}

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
    if (!fonts_) {
        fonts_ = FontLibrary::Open(engine_.log());
    }
    renderer_ = std::make_unique<Renderer>(sdl_, engine_, fonts_);
    return true;
}

SDL_Surface* OffscreenCapture::Render() {
    const engine::Vec2 screen = engine_.input().screenSize();
    const auto width = static_cast<int>(std::lround(screen.x));
    const auto height = static_cast<int>(std::lround(screen.y));
    if (width <= 0 || height <= 0 || width > engine::kMaxScreenSide || height > engine::kMaxScreenSide) {
        engine_.log().Error("Screen capture: unusable screen size " + std::to_string(width) + " x " +
                            std::to_string(height));
        return nullptr;
    }
    if (!Prepare(width, height)) {
        return nullptr;
    }
    renderer_->Draw(width, height);
    SDL_RenderFlush(sdl_);
    return surface_;
}

bool OffscreenCapture::CapturePng(const std::filesystem::path& file) {
    FinishWriting();  // an earlier picture in the background lands first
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
    FinishWriting();
    writing_ = std::async(std::launch::async, [picture, file, &log = engine_.log()] {
        (void)WritePng(picture, file, log);
        SDL_FreeSurface(picture);
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start must free
    });
    return true;
}

}  // namespace platform_sdl
