/*
 * Takes the size of a capture from the input's screen size and saves an SDL surface as a PNG file,
 * in the calling thread or on a worker. WritePng keeps the first thing that goes wrong as a text;
 * whether that text is empty decides between renaming the temporary file and removing it.
 * BackgroundPngWriter runs the same function behind a single future and waits on it before
 * starting another picture.
 */
#include "platform/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/ScreenCapture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace platform_sdl {

std::optional<std::pair<int, int>> CaptureSize(engine::Engine& engine) {
    const engine::Vec2 screen = engine.input().screenSize();
    const auto width = static_cast<int>(std::lround(screen.x));
    const auto height = static_cast<int>(std::lround(screen.y));
    if (width <= 0 || height <= 0 || width > engine::kMaxScreenSide || height > engine::kMaxScreenSide) {
        engine.log().Error("Screen capture: unusable screen size " + std::to_string(width) + " x " +
                           std::to_string(height));
        return std::nullopt;
    }
    return std::pair{width, height};
}

bool WritePng(SDL_Surface* picture, const std::filesystem::path& file, engine::Log& log) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not read: a folder that could not be made shows when the file is
        // opened.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const bool regular = !std::filesystem::exists(file, ec) || std::filesystem::is_regular_file(file, ec);
    const std::filesystem::path target = regular ? std::filesystem::path(file.string() + ".tmp") : file;
    std::string failure;
    if (SDL_RWops* out = SDL_RWFromFile(target.c_str(), "wb")) {
        // The 0 leaves the stream open, so that the result of closing it can be checked.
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

// The worker frees the picture, so the caller must not touch it after this call. The log is used
// from the worker by reference.
void BackgroundPngWriter::Start(SDL_Surface* picture, const std::filesystem::path& file) {
    Finish();
    writing_ = std::async(std::launch::async, [picture, file, &log = log_] {
        (void)WritePng(picture, file, log);
        SDL_FreeSurface(picture);
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start must free
    });
}

void BackgroundPngWriter::Finish() {
    // False before the first Start and again after get(), so repeated calls return at once.
    if (writing_.valid()) {
        writing_.get();
    }
}

}  // namespace platform_sdl
