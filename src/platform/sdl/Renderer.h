#pragma once
// Draws the active object tree with one SDL renderer: objects outside canvases first, then
// the root canvases by sorting order, each subtree in hierarchy order. Images are sprites
// tinted by colour and alpha (a plain rounded shape when the picture is missing), with
// rotation, scale, nine-slice borders and partial fills; texts are laid out with their
// rich-text runs; particles are discs. CanvasGroup alphas multiply down the tree and a
// pressed button darkens its subtree. World coordinates are screen pixels, origin bottom
// left, y up; SDL's origin is top left, so y is flipped here.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "platform/sdl/DrawList.h"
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
        int hidden = 0;         ///< draw calls skipped: under an opaque picture that covers the output
        long long redrawn = 0;  ///< pixels drawn afresh: the output's, or only where it changed
        /// The smallest size in pixels a text was drawn at (0: no text), and the text.
        int smallestTextPixels = 0;
        std::string smallestText;
    };

    /// fonts may be null: texts are then skipped (the font library logged why).
    Renderer(SDL_Renderer* renderer, engine::Engine& engine, std::shared_ptr<FontLibrary> fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the target and draws the tree; the screen size maps onto the output pixels.
    /// With skipUnchanged, a frame exactly like the last one drawn is not drawn again (false).
    /// With mayWait too (the last frame was drawn a step ago), a frame whose changes are small and
    /// slow waits for the next step (false), where the eye cannot tell: a slow swing, a pulse or
    /// a count then shows at half the rate.
    bool Draw(int outputWidth, int outputHeight, bool skipUnchanged = false, bool mayWait = false);
    /// Draws every frame on a picture of its own, kept between frames, and then copies that to
    /// the target: a frame redraws only where it differs from the last, and costs about one copy
    /// of a window-sized picture when little moves. Ignored where the renderer cannot draw into
    /// a picture.
    void KeepPicture(bool keep);
    /// Loads, for about `budget`, the pictures of objects that are not shown yet (closed panels),
    /// so that their first showing does not wait for them; false once every one is loaded.
    bool Preload(std::chrono::duration<double> budget);

    class ListedFrame;
    /// Lists the tree as it stands, to be drawn later (DrawListed), without taking it for the
    /// frame on show. Its texts are kept until it is drawn whole.
    [[nodiscard]] ListedFrame List(int outputWidth, int outputHeight);
    /// Draws the next pieces of a listed frame into the renderer's current target until `budget`
    /// has passed (one piece at least); true once it is drawn whole.
    bool DrawListed(ListedFrame& frame, std::chrono::duration<double> budget);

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

    // A frame's drawing is listed first (DrawList) and submitted at its end, so that what an
    // opaque picture hides is never drawn, and a frame like the last one is not drawn at all.
    enum class Mode { Always, SkipUnchanged, MayWait, List };
    bool DrawFrame(int outputWidth, int outputHeight, Mode mode);
    /// One past the last opaque picture that covers the area (the output when null), from which
    /// on the list draws; 0 when none covers it.
    [[nodiscard]] std::size_t FirstShown(const SDL_Rect* area = nullptr) const;
    void Submit();
    /// Redraws the kept picture of the last frame where this one differs; false when it must be
    /// drawn whole instead (no picture kept, another size, or most of it changed).
    bool SubmitChanges();
    /// Changes this small and this slow per step may wait a step (see Draw).
    static constexpr double kSmallShare = 0.05;  // of the output's pixels
    static constexpr float kSlowPixels = 2;
    [[nodiscard]] bool IsSmall(const std::vector<SDL_Rect>& changed) const;
    /// Texts and font sizes not drawn lately are let go (the texts only when no listed frame waits).
    void EndFrame();
    /// Draws the listed calls from `first` on that meet the area (all when null).
    void SubmitFrom(std::size_t first, const SDL_Rect* area);
    void Clear(const SDL_Rect* area);
    void SubmitCall(const DrawCall& call, const DrawList& list);
    [[nodiscard]] bool DrawsOpaque(const DrawCall& call) const;
    /// The kept picture of the output's size; null when the renderer cannot keep one.
    [[nodiscard]] SDL_Texture* KeptPicture(int width, int height);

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
    DrawList list_;  // the frame being listed
    struct Frame {
        int width = 0;
        int height = 0;
        DrawList list;
    } last_;  // the frame listed last time
    bool keepsPicture_ = false;
    SDL_Texture* kept_ = nullptr;  // the last frame's picture, when keepsPicture_
    bool keptValid_ = false;       // kept_ holds last_ as drawn
    int listedUndrawn_ = 0;        // listed frames not yet drawn whole: their texts are kept meanwhile

public:
    /// A frame listed by List: what to draw, in order, and how far it has been drawn.
    class ListedFrame {
    public:
        ListedFrame(ListedFrame&& other) noexcept;
        ListedFrame& operator=(ListedFrame&& other) noexcept;
        ListedFrame(const ListedFrame&) = delete;
        ListedFrame& operator=(const ListedFrame&) = delete;
        ~ListedFrame();
        [[nodiscard]] bool drawn() const { return next_ >= frame_.list.calls.size() && cleared_; }
        [[nodiscard]] int width() const { return frame_.width; }
        [[nodiscard]] int height() const { return frame_.height; }

    private:
        friend class Renderer;
        ListedFrame(Renderer& renderer, Frame frame, std::size_t first);
        void Release();

        Renderer* renderer_;
        Frame frame_;
        std::size_t next_;
        bool cleared_;  // the target is cleared (or the first piece covers it)
    };
};

}  // namespace platform_sdl
