/*
 * Opens one font face at the pixel sizes and weights asked for, and keeps each opened font with
 * the number of the frame that last asked for it. Get stamps that number and EndFrame advances the
 * count and closes fonts whose stamp is too old, so a pointer from Get is to be asked for again in
 * each frame rather than stored.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace platform_sdl {

std::shared_ptr<FontLibrary> FontLibrary::OpenFace(const FontFace& face, engine::Log& log) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log.Error(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    auto library = std::make_shared<FontLibrary>(face);
    // Opening one size now brings a bad path or face index to light here instead of at the first
    // text.
    if (library->Get(32, false) == nullptr) {
        log.Error("Font: cannot open " + face.file.string() + " face " + std::to_string(face.index) + ": " +
                  TTF_GetError());
        return nullptr;
    }
    log.Info("Font: " + face.family + " (" + face.file.string() + ", face " + std::to_string(face.index) +
             ")");
    return library;
}

FontLibrary::FontLibrary(FontFace face) : face_(std::move(face)) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, opened] : fonts_) {
        TTF_CloseFont(opened.font);
    }
}

void FontLibrary::EndFrame() {
    ++frame_;
    std::erase_if(fonts_, [this](auto& entry) {
        // A font last asked for in frame 10 is kept up to frame 100 and closed in frame 101.
        if (frame_ - entry.second.lastFrame <= kFramesKept) {
            return false;
        }
        TTF_CloseFont(entry.second.font);
        return true;
    });
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamped before the key is made, so requests for 2 and for 4 pixels share one font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFontIndex(face_.file.c_str(), pixelSize, face_.index);
    if (font != nullptr && bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (font != nullptr) {
        fonts_.emplace(key, Opened{font, frame_});
    }
    return font;
}

}  // namespace platform_sdl
