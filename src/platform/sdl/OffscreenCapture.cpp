#include "platform/sdl/OffscreenCapture.h"

#include <SDL_image.h>

#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace platform_sdl {

namespace {
constexpr int kMaxSide = 8192;
}

OffscreenCapture::OffscreenCapture(engine::Engine& engine, std::shared_ptr<FontLibrary> fonts)
    : engine_(engine), fonts_(fonts ? std::move(fonts) : FontLibrary::Open(engine.log())) {}

OffscreenCapture::~OffscreenCapture() {
    Release();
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
    renderer_ = std::make_unique<Renderer>(sdl_, engine_, fonts_);
    return true;
}

SDL_Surface* OffscreenCapture::Render() {
    const engine::Vec2 screen = engine_.input().screenSize();
    const auto width = static_cast<int>(std::lround(screen.x));
    const auto height = static_cast<int>(std::lround(screen.y));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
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
    SDL_Surface* surface = Render();
    if (surface == nullptr) {
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        engine_.log().Error("Screen capture: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform_sdl
