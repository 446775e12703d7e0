/*
 * Makes and keeps textures for drawing: pictures loaded by path, rendered strings, scaled copies
 * of other textures, and two shapes built in the constructor. A lookup answers from its map first
 * and builds only what is absent. Sprites and shapes stay until the cache is destroyed, while
 * strings and scaled copies carry the frame they were last used in. EndFrame advances the frame
 * count and drops entries left unused too long, so pointers to them must not be held across it.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngFile.h"

namespace platform_sdl {

namespace {
constexpr int kShapeSize = 64;
constexpr float kShapeRadius = 28;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, engine::Resources& resources, engine::Log& log)
    : renderer_(renderer), resources_(resources), log_(log) {
    roundedRect_ = MakeShape(kShapeSize, kShapeRadius);
    // The border of 30 pixels takes in the whole 28-pixel corner plus 2, leaving 4 of the 64
    // between opposite borders.
    roundedRect_.border = static_cast<int>(kShapeRadius) + 2;
    disc_ = MakeShape(kShapeSize, kShapeSize / 2.0f);
}

// Must run while the renderer still exists, since SDL frees a renderer's textures along with it. A
// sprite may hold null here, as failed loads are stored too.
TextureCache::~TextureCache() {
    for (auto& [path, sprite] : sprites_) {
        if (sprite.texture != nullptr) {
            SDL_DestroyTexture(sprite.texture);
        }
    }
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture.texture);
    }
    for (auto& [source, copy] : scaled_) {
        SDL_DestroyTexture(copy.texture);
    }
    SDL_DestroyTexture(roundedRect_.texture);
    SDL_DestroyTexture(disc_.texture);
}

bool TextureCache::IsOpaque(SDL_Texture* texture) {
    // Judges by the pixel format alone: a format with an alpha channel counts as not opaque even
    // if every pixel is solid. Null or a failed query gives false.
    Uint32 format = 0;
    return texture != nullptr && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
           !SDL_ISPIXELFORMAT_ALPHA(format);
}

SDL_Texture* TextureCache::Scaled(SDL_Texture* texture, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // One copy is kept per source, so asking for another size replaces the old one. The entry
    // exists before anything can fail; one left without a texture is dropped by EndFrame.
    ScaledCopy& copy = scaled_[texture];
    if (copy.texture != nullptr && copy.width == width && copy.height == height) {
        copy.lastFrame = frame_;
        return copy.texture;
    }
    if (copy.texture != nullptr) {
        SDL_DestroyTexture(copy.texture);
        copy = {};
    }
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* target = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        return nullptr;
    }
    // Made on a target of its own, in the middle of a frame: the frame's target and its clipping
    // (a region being drawn again) are put back after.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    // Without blending or tint the pixels, alpha included, are copied as they are; blending would
    // mix them with the new target's undefined contents.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    if (clipped) {
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    copy = {target, width, height, frame_};
    return target;
}

SpriteTexture TextureCache::MakeShape(int size, float radius) {
    // Coverage of a rounded square, sampled 4 × 4 per pixel for smooth edges.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SpriteTexture shape;
    if (surface == nullptr) {
        return shape;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
                    // dx and dy tell how far a sample lies beyond an inner square of half-width
                    // half - radius. At size 64 and radius 28 that is 4: the sample (0.125,
                    // 32.125) has dx = 27.875 and dy = 0 and is inside, while (0.125, 0.125) has
                    // 27.875 for both and is outside. A radius of half the size makes a disc.
                    const float dx = std::max(std::abs(px - half) - (half - radius), 0.0f);
                    const float dy = std::max(std::abs(py - half) - (half - radius), 0.0f);
                    inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
                }
            }
            std::uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            // Alpha is the share of samples inside: 8 of 16 give 2040 / 16 = 127.
            p[3] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    }
    shape.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    shape.width = shape.height = size;
    SDL_FreeSurface(surface);
    if (shape.texture != nullptr) {
        SDL_SetTextureBlendMode(shape.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(shape.texture, SDL_ScaleModeLinear);
    }
    return shape;
}

// The folder's "slices" JSON is looked for once, on the first request, and a missing one is
// remembered as an empty map. With {"Panel": 12} in "UI/slices", the path "UI/Panel" gives 12 and
// an unlisted name gives 0.
int TextureCache::SliceBorder(const std::string& path) {
    const std::string folder = FolderOf(path);
    auto it = slices_.find(folder);
    if (it == slices_.end()) {
        std::map<std::string, int> borders;
        if (resources_.Exists(folder + "/slices")) {
            if (auto json = resources_.LoadJson(folder + "/slices"); json && json->is_object()) {
                for (const auto& [name, value] : json->items()) {
                    // Only whole numbers from 1 to 4095 count, checked as long long so that the
                    // narrowing to int cannot overflow.
                    if (value.is_number_integer() && value.get<long long>() > 0 &&
                        value.get<long long>() < 4096) {
                        borders[name] = value.get<int>();
                    }
                }
            }
        }
        it = slices_.emplace(folder, std::move(borders)).first;
    }
    const auto border = it->second.find(NameOf(path));
    return border == it->second.end() ? 0 : border->second;
}

// Null tells the caller that there is no picture. The failure is stored as well, so a bad path is
// tried and warned about once.
const SpriteTexture* TextureCache::Sprite(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    SpriteTexture sprite;
    if (auto file = resources_.FindFile(path, {".png"})) {
        std::string problem;
        if (SDL_Surface* picture = LoadPng(*file, problem)) {
            sprite.texture = SDL_CreateTextureFromSurface(renderer_, picture);
            SDL_FreeSurface(picture);
            if (sprite.texture == nullptr) {
                problem = SDL_GetError();
            }
        }
        if (sprite.texture == nullptr) {
            log_.Warning("Sprite " + path + " could not be read (" + problem + "); drawn as a plain shape");
        } else {
            SDL_QueryTexture(sprite.texture, nullptr, nullptr, &sprite.width, &sprite.height);
            SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
            // At most half the shorter side, so opposite borders cannot overlap: a 20 × 40 picture
            // with a border of 12 gets 10.
            sprite.border = std::min(SliceBorder(path), std::min(sprite.width, sprite.height) / 2);
        }
    } else {
        log_.Warning("Sprite " + path + " not found; drawn as a plain shape");
    }
    auto& stored = sprites_[path] = sprite;
    return stored.texture != nullptr ? &stored : nullptr;
}

const TextTexture* TextureCache::Text(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) {
        return nullptr;
    }
    // Text, size and weight make the key, so "Play" at 24 bold ends in "24b". Colour is not part
    // of it: the glyphs are rendered white and can be tinted.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second.texture;
    }
    TTF_Font* font = fonts.Get(pixelSize, bold);
    // Failures from here on are not stored, unlike a missing sprite, so the next call tries again.
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    TextTexture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture.texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.texture, SDL_ScaleModeLinear);
    auto& stored = texts_[key] = CachedText{texture, frame_};
    return &stored.texture;
}

// The count advances first, so an entry used in the frame just ended has age 1. Scaled copies are
// swept on every call, rendered strings only when evictTexts is set.
void TextureCache::EndFrame(bool evictTexts) {
    ++frame_;
    std::erase_if(scaled_, [this](auto& entry) {
        if (entry.second.texture != nullptr && frame_ - entry.second.lastFrame <= kTextFramesKept) {
            return false;
        }
        if (entry.second.texture != nullptr) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return true;
    });
    if (!evictTexts) {
        return;
    }
    std::erase_if(texts_, [this](auto& entry) {
        if (frame_ - entry.second.lastFrame <= kTextFramesKept) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture.texture);
        return true;
    });
}

}  // namespace platform_sdl
