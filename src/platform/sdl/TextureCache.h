#pragma once
// Textures of one SDL renderer: sprites loaded from the packaged resources by path (kept;
// a missing one is remembered and warned about once), rendered texts (evicted when not
// drawn for a while) and the plain shapes used when an image has no picture.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace platform_sdl {

class FontLibrary;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int border = 0;  ///< nine-slice border in texture pixels (0: stretched whole)
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    /// Text textures not drawn for this many frames are freed.
    static constexpr std::int64_t kTextFramesKept = 90;

    TextureCache(SDL_Renderer* renderer, engine::Resources& resources, engine::Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite at a resource path ("UI/DAY/blockBg"); null when there is none.
    [[nodiscard]] const SpriteTexture* Sprite(const std::string& path);
    /// Whether the sprite at a path was looked for already (found or not).
    [[nodiscard]] bool HasSprite(const std::string& path) const { return sprites_.count(path) != 0; }
    /// A text drawn white (tinted when drawn); null for empty text or a missing font.
    [[nodiscard]] const TextTexture* Text(FontLibrary& fonts, const std::string& text, int pixelSize,
                                          bool bold);
    /// White anti-aliased shapes: a rounded square (nine-slice) and a disc.
    [[nodiscard]] const SpriteTexture& RoundedRect() const { return roundedRect_; }
    [[nodiscard]] const SpriteTexture& Disc() const { return disc_; }

    /// Whether a texture has no alpha channel (an RGB picture such as a skin's background).
    [[nodiscard]] static bool IsOpaque(SDL_Texture* texture);
    /// A copy of a texture scaled to width × height, made once and kept while that size is
    /// drawn (one size per texture, let go when not drawn lately); null when the renderer
    /// cannot draw into textures.
    [[nodiscard]] SDL_Texture* Scaled(SDL_Texture* texture, int width, int height);

    /// Ends a frame: frees the scaled copies and, unless asked to keep them, the text textures
    /// that were not used lately.
    void EndFrame(bool evictTexts = true);
    [[nodiscard]] size_t textCount() const { return texts_.size(); }
    [[nodiscard]] size_t scaledCount() const { return scaled_.size(); }

private:
    struct CachedText {
        TextTexture texture;
        std::int64_t lastFrame = 0;
    };
    [[nodiscard]] int SliceBorder(const std::string& path);
    [[nodiscard]] SpriteTexture MakeShape(int size, float radius);

    SDL_Renderer* renderer_;
    engine::Resources& resources_;
    engine::Log& log_;
    std::unordered_map<std::string, SpriteTexture> sprites_;    // texture null: not found
    std::map<std::string, std::map<std::string, int>> slices_;  // folder → sprite name → border
    std::unordered_map<std::string, CachedText> texts_;
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastFrame = 0;
    };
    std::unordered_map<SDL_Texture*, ScaledCopy> scaled_;
    SpriteTexture roundedRect_;
    SpriteTexture disc_;
    std::int64_t frame_ = 0;
};

}  // namespace platform_sdl
