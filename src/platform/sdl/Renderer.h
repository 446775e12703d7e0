#pragma once
// Draws the active object tree with one SDL renderer: objects outside canvases first, then
// the root canvases by sorting order, each subtree in hierarchy order. Images are sprites
// tinted by colour and alpha (a plain rounded shape when the picture is missing), with
// rotation, scale, nine-slice borders and partial fills; texts are laid out with their
// rich-text runs; particles are discs. CanvasGroup alphas multiply down the tree and a
// pressed button darkens its subtree. World coordinates are screen pixels, origin bottom
// left, y up; SDL's origin is top left, so y is flipped here.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace platform_sdl {

class FontLibrary;

class Renderer {
public:
    /// Sprite border pixels shown per interface unit (the artwork is drawn at 2/3 of the 1080-wide layout).
    static constexpr float kUnitsPerSpritePixel = 1.5f;

    struct FrameStats {
        int quads = 0;
        int drawCalls = 0;
        int texts = 0;
        int hidden = 0;  ///< draw calls skipped: under an opaque picture that covers the output
    };

    /// fonts may be null: texts are then skipped (the font library logged why).
    Renderer(SDL_Renderer* renderer, engine::Engine& engine, std::shared_ptr<FontLibrary> fonts);

    /// Clears the target and draws the tree; the screen size maps onto the output pixels.
    /// With skipUnchanged, a frame exactly like the last one drawn is not drawn again (false).
    bool Draw(int outputWidth, int outputHeight, bool skipUnchanged = false);
    /// Draws the tree into the renderer's current target (a capture) without taking it for
    /// the frame on show.
    void DrawCopy(int outputWidth, int outputHeight);

    [[nodiscard]] const FrameStats& lastFrame() const { return stats_; }
    [[nodiscard]] TextureCache& textures() { return textures_; }
    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }

private:
    struct LocalQuad {  // a rectangle in the object's units (y up) and its texture window
        float x0, y0, x1, y1;
        float u0, u1, vBottom, vTop;
    };
    struct Tint {
        float alpha = 1;
        float shade = 1;
    };

    void DrawTree(engine::GameObject& object, Tint tint);
    void DrawComponents(engine::GameObject& object, Tint tint);
    void DrawImage(const engine::Image& image, engine::GameObject& object, Tint tint);
    /// Narrows the texture window of a rectangle of this size to the sprite's aspect ratio.
    static void Crop(LocalQuad& rect, const SpriteTexture& sprite, engine::Vec2 size, engine::Vec2 focus);
    void DrawText(const engine::Text& text, engine::GameObject& object, Tint tint);
    void DrawParticles(const engine::ParticleEmitter& emitter, engine::GameObject& object, Tint tint);

    // A frame's drawing is listed first and submitted at its end, so that what an opaque
    // picture hides is never drawn.
    struct Geometry {
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct DrawCall {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color color;
        double angle;  // degrees clockwise; 0 when it turns by whole turns
        SDL_RendererFlip flip;
        std::optional<Geometry> geometry;  // a triangle fan instead of a copy
    };
    enum class Mode { Always, SkipUnchanged, Copy };
    bool DrawFrame(int outputWidth, int outputHeight, Mode mode);
    void Submit();
    void SubmitCall(const DrawCall& call);
    [[nodiscard]] bool SameAsLastFrame(int outputWidth, int outputHeight) const;
    [[nodiscard]] bool DrawsOpaque(const DrawCall& call) const;

    /// wholePixels: the quad's edges are rounded to output pixels (the pieces of a nine-slice).
    void PushQuad(SDL_Texture* texture, const LocalQuad& q, SDL_Color color,
                  const engine::WorldPlacement& place, bool wholePixels = false);
    void PushFan(SDL_Texture* texture, const LocalQuad& rect, float fill, SDL_Color color,
                 const engine::WorldPlacement& place);
    [[nodiscard]] SDL_Vertex Vertex(engine::Vec2 local, float u, float v, SDL_Color color,
                                    const engine::WorldPlacement& place) const;

    SDL_Renderer* renderer_;
    engine::Engine& engine_;
    std::shared_ptr<FontLibrary> fonts_;
    TextureCache textures_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float outputWidth_ = 0;
    float outputHeight_ = 0;
    FrameStats stats_;
    std::vector<DrawCall> calls_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<DrawCall> calls;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    } last_;  // the frame listed last time
};

}  // namespace platform_sdl
