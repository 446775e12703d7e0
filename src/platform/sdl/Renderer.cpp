/*
 * Turns the scene into a list of draw calls and draws from that list, so that a frame can be
 * compared with the one before it reaches SDL. DrawFrame walks the objects into list_, compares it
 * with last_.list, and then draws it whole, redraws the changed regions of a kept texture, or
 * draws nothing; the new list then takes the place of the old. List and DrawListed split this work
 * so that a frame can be drawn in slices. Calls hold plain texture pointers, so listedUndrawn_
 * counts the listed frames that still need theirs.
 */
#include "platform/sdl/Renderer.h"

// Sections: colour helpers · tree walk · submitting · images · texts · particles · drawing

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace platform_sdl {

namespace {

using engine::Lerp;

constexpr float kPressedShade = 0.78f;
constexpr float kFontScaleStep = 1.06f;  // fonts are opened at sizes this far apart, then scaled

// Values outside 0 to 1 are clamped before rounding, so they cannot wrap in a byte: 0.78 gives 199
// and 1.4 gives 255.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Shade darkens the colour channels and leaves the opacity alone, while alpha does the reverse.
SDL_Color ToSdl(engine::Color c, float alpha, float shade) {
    return {Channel(c.r * shade), Channel(c.g * shade), Channel(c.b * shade), Channel(c.a * alpha)};
}

// A component that is switched off counts as missing.
template <class T>
const T* Enabled(const engine::GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component != nullptr && component->enabled() ? component : nullptr;
}

/// Product of the CanvasGroup alphas of an object and its ancestors (1 for none).
float InheritedAlpha(const engine::GameObject* object) {
    float alpha = 1;
    for (; object != nullptr; object = object->parent()) {
        if (const auto* group = Enabled<engine::CanvasGroup>(*object)) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, engine::Engine& engine, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer),
      engine_(engine),
      fonts_(std::move(fonts)),
      textures_(renderer, engine.resources(), engine.log()) {}

Renderer::~Renderer() {
    if (kept_ != nullptr) {
        SDL_DestroyTexture(kept_);
    }
}

// The kept texture may no longer match the last list after a switch, so the next frame that is
// drawn is drawn whole.
void Renderer::KeepPicture(bool keep) {
    keepsPicture_ = keep && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    keptValid_ = false;
}

// Returns a texture of exactly the output's size, replacing one of another size. A new texture has
// no defined content, so keptValid_ is dropped and the next frame has to fill it entirely.
SDL_Texture* Renderer::KeptPicture(int width, int height) {
    int w = 0;
    int h = 0;
    if (kept_ != nullptr &&
        (SDL_QueryTexture(kept_, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    if (kept_ == nullptr) {
        keptValid_ = false;
        kept_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (kept_ == nullptr) {
            keepsPicture_ = false;  // drawn straight to the output from now on
        }
    }
    return kept_;
}
// --- tree walk ------------------------------------------------------------------------------

bool Renderer::Draw(int outputWidth, int outputHeight, bool skipUnchanged, bool mayWait) {
    return DrawFrame(outputWidth, outputHeight,
                     !skipUnchanged ? Mode::Always
                     : mayWait      ? Mode::MayWait
                                    : Mode::SkipUnchanged);
}

// Loads sprites of the scene ahead of their first drawing and tells whether some were left for
// another call. The time is checked before each load, so a budget of zero loads none and the last
// load may run past the deadline. Once time is up, the rest of the walk does nothing.
bool Renderer::Preload(std::chrono::duration<double> budget) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
    bool left = false;
    for (engine::GameObject* root : engine_.Roots()) {
        root->ForEach([&](engine::GameObject& object) {
            const auto* image = object.GetComponent<engine::Image>();
            if (left || image == nullptr || image->sprite.empty() || textures_.HasSprite(image->sprite)) {
                return;
            }
            if (Clock::now() >= deadline) {
                left = true;
                return;
            }
            (void)textures_.Sprite(image->sprite);
        });
    }
    return left;
}

Renderer::ListedFrame Renderer::List(int outputWidth, int outputHeight) {
    (void)DrawFrame(outputWidth, outputHeight, Mode::List);
    // FirstShown reads list_, so it has to run before the list is moved into the frame. last_ is
    // not touched by a listing.
    const std::size_t first = FirstShown();
    Frame frame{outputWidth, outputHeight, std::move(list_)};
    list_.clear();
    return ListedFrame(*this, std::move(frame), first);
}

// Draws the next slice of a listed frame and returns true once its last call is drawn. The clock
// is read after a call is submitted, so each slice makes progress even with a budget of zero.
bool Renderer::DrawListed(ListedFrame& listed, std::chrono::duration<double> budget) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
    Frame& frame = listed.frame_;
    if (!listed.cleared_) {
        // The background is laid once, in the first slice; later slices go on from next_ over what
        // is already drawn.
        listed.cleared_ = true;
        if (listed.next_ == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, 24, 22, 30, 255);
            SDL_RenderClear(renderer_);
        } else {
            // FirstShown gives the index after the covering picture: with 4, call 3 covers the
            // output and drawing starts there without a clear.
            --listed.next_;  // the opaque picture that covers the output
        }
    }
    while (listed.next_ < frame.list.calls.size()) {
        SubmitCall(frame.list.calls[listed.next_++], frame.list);
        SDL_RenderFlush(renderer_);  // drawn now, so that the time taken is the time it takes
        if (Clock::now() >= deadline) {
            break;
        }
    }
    if (listed.drawn()) {
        listed.Release();
        return true;
    }
    return false;
}

// A listed frame counts as undrawn from here until Release. It keeps a pointer to its renderer,
// which has to outlive it.
Renderer::ListedFrame::ListedFrame(Renderer& renderer, Frame frame, std::size_t first)
    : renderer_(&renderer), frame_(std::move(frame)), next_(first), cleared_(false) {
    ++renderer_->listedUndrawn_;
}

// The count moves along with the pointer: the emptied frame has no renderer, so its destructor
// does not count down a second time.
Renderer::ListedFrame::ListedFrame(ListedFrame&& other) noexcept
    : renderer_(std::exchange(other.renderer_, nullptr)),
      frame_(std::move(other.frame_)),
      next_(other.next_),
      cleared_(other.cleared_) {}

Renderer::ListedFrame& Renderer::ListedFrame::operator=(ListedFrame&& other) noexcept {
    if (this != &other) {
        // Gives up the count of the frame held so far before taking over the other's.
        Release();
        renderer_ = std::exchange(other.renderer_, nullptr);
        frame_ = std::move(other.frame_);
        next_ = other.next_;
        cleared_ = other.cleared_;
    }
    return *this;
}

Renderer::ListedFrame::~ListedFrame() {
    Release();
}

// Clearing the pointer makes a second call do nothing, so DrawListed can release a finished frame
// and the destructor can still follow.
void Renderer::ListedFrame::Release() {
    if (renderer_ != nullptr) {
        --renderer_->listedUndrawn_;
        renderer_ = nullptr;
    }
}

// Returns false when nothing was drawn, either because the lists draw the same or because a small,
// slow change was left for later. The tree is walked into list_ in each mode; the mode only
// decides what becomes of the list.
bool Renderer::DrawFrame(int outputWidth, int outputHeight, Mode mode) {
    stats_ = {};
    const engine::Vec2 screen = engine_.input().screenSize();
    // Output pixels per screen unit: an output 1920 wide for a screen of 1280 gives 1.5. A screen
    // without a size gives 1 instead of a division by zero.
    scaleX_ = screen.x > 0 ? static_cast<float>(outputWidth) / screen.x : 1;
    scaleY_ = screen.y > 0 ? static_cast<float>(outputHeight) / screen.y : 1;
    outputHeight_ = static_cast<float>(outputHeight);
    outputWidth_ = static_cast<float>(outputWidth);

    // Root canvases draw after everything else, by sorting order; equal orders keep tree order.
    struct RootCanvas {
        int order;
        engine::GameObject* object;
    };
    std::vector<RootCanvas> canvases;
    std::vector<engine::GameObject*> plain;
    // Stops at an enabled canvas, whose whole subtree DrawTree draws later. A canvas nested in
    // another is therefore drawn in tree order and its own sorting order is not looked at. An
    // inactive object takes its children out with it.
    std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& object) {
        if (!object.activeSelf()) {
            return;
        }
        if (const auto* canvas = Enabled<engine::Canvas>(object)) {
            canvases.push_back({canvas->sortingOrder, &object});
            return;
        }
        plain.push_back(&object);  // drawn alone; its children are visited here
        for (const auto& child : object.children()) {
            collect(*child);
        }
    };
    for (engine::GameObject* root : engine_.Roots()) {
        collect(*root);
    }
    for (engine::GameObject* object : plain) {
        // Plain objects draw only their own components; canvases below them draw later.
        DrawComponents(*object, Tint{InheritedAlpha(object)});
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) { return a.order < b.order; });
    for (const RootCanvas& canvas : canvases) {
        // Starts from the parent because DrawTree multiplies in the canvas's own group; starting
        // from the canvas would turn an alpha of 0.5 into 0.25.
        DrawTree(*canvas.object, Tint{InheritedAlpha(canvas.object->parent())});
    }
    if (mode == Mode::List) {
        EndFrame();
        return true;  // the listing is left in place for List to take
    }
    const bool sameSize = outputWidth == last_.width && outputHeight == last_.height;
    bool skip = false;
    if ((mode == Mode::SkipUnchanged || mode == Mode::MayWait) && sameSize) {
        const std::vector<SDL_Rect> changed = ChangedRegions(last_.list, list_);
        skip = changed.empty();
        // Since last_ stays as it is while a change waits, the next comparison is again with the
        // frame on show: small steps add up until they exceed kSlowPixels and are drawn.
        if (!skip && mode == Mode::MayWait && IsSmall(changed) &&
            ChangesAreSlow(last_.list, list_, kSlowPixels)) {
            // Drawn at the next step, against the frame on show, which stays the last one drawn.
            list_.clear();
            EndFrame();
            return false;
        }
    }
    if (!skip) {
        if (!keepsPicture_) {
            Submit();
        } else if (SDL_Texture* kept = KeptPicture(outputWidth, outputHeight)) {
            // The caller may have set a target of its own, so it is remembered and put back before
            // the kept picture is copied to it.
            SDL_Texture* target = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, kept);
            // Redrawing regions works only on a texture that holds last_.list at this size.
            // SubmitChanges draws nothing when it returns false, so Submit can follow it.
            if (!(keptValid_ && sameSize && SubmitChanges())) {
                Submit();
            }
            keptValid_ = true;
            SDL_SetRenderTarget(renderer_, target);
            // The copy replaces what the target holds, so alpha values left in the kept texture
            // are not blended with it.
            SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
        } else {
            Submit();
        }
    }
    last_.width = outputWidth;
    last_.height = outputHeight;
    // Right for a skipped frame too, as both lists then draw the same. The old list is emptied and
    // filled again in the next frame.
    std::swap(last_.list, list_);
    list_.clear();
    EndFrame();
    return !skip;
}

// --- submitting -----------------------------------------------------------------------------

bool Renderer::DrawsOpaque(const DrawCall& call) const {
    // Turned and flipped calls are excluded because the opaque path of SubmitCall can do neither,
    // and because a turned picture need not cover its upright rectangle. Fans have no rectangle to
    // judge by.
    return !call.geometry && call.color.a == 255 && call.angle == 0 && call.flip == SDL_FLIP_NONE &&
           textures_.IsOpaque(call.texture);
}

std::size_t Renderer::FirstShown(const SDL_Rect* area) const {
    // Whatever lies below the last opaque picture that covers the area is never seen.
    const float x0 = area != nullptr ? static_cast<float>(area->x) : 0;
    const float y0 = area != nullptr ? static_cast<float>(area->y) : 0;
    const float x1 = area != nullptr ? static_cast<float>(area->x + area->w) : outputWidth_;
    const float y1 = area != nullptr ? static_cast<float>(area->y + area->h) : outputHeight_;
    // Searches from the top down. With the covering picture at index 6 the result is 7, and 0
    // means that there is none, as a cover at index 0 gives 1. Callers step back by one to draw
    // the cover itself.
    std::size_t first = list_.calls.size();
    while (first > 0) {
        const DrawCall& call = list_.calls[first - 1];
        const bool covers = call.dst.x <= x0 && call.dst.y <= y0 && call.dst.x + call.dst.w >= x1 &&
                            call.dst.y + call.dst.h >= y1;
        if (covers && DrawsOpaque(call)) {
            break;
        }
        --first;
    }
    return first;
}

void Renderer::Clear(const SDL_Rect* area) {
    SDL_SetRenderDrawColor(renderer_, 24, 22, 30, 255);
    if (area == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so a region is
    // filled instead, with blending off so that the fill replaces the old pixels.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::SubmitFrom(std::size_t first, const SDL_Rect* area) {
    if (first == 0) {
        Clear(area);
    } else {
        --first;  // the opaque picture that covers the area
        // The calls below the cover are left out: if it is call 6, calls 0 to 5 count as hidden.
        stats_.hidden += static_cast<int>(first);
    }
    for (std::size_t i = first; i < list_.calls.size(); ++i) {
        const DrawCall& call = list_.calls[i];
        if (area != nullptr) {
            const SDL_Rect bounds = Bounds(call, list_);
            // A call that only partly overlaps the area is submitted whole and relies on the clip
            // rectangle set by SubmitChanges.
            if (SDL_HasIntersection(&bounds, area) == SDL_FALSE) {
                continue;
            }
        }
        SubmitCall(call, list_);
    }
}

void Renderer::Submit() {
    SubmitFrom(FirstShown(), nullptr);
    stats_.redrawn = static_cast<long long>(outputWidth_) * static_cast<long long>(outputHeight_);
}

void Renderer::EndFrame() {
    // The flag is true only when no listed frame is waiting to be drawn, as such a frame still
    // points at its textures.
    textures_.EndFrame(listedUndrawn_ == 0);
    if (fonts_) {
        fonts_->EndFrame();
    }
}

bool Renderer::IsSmall(const std::vector<SDL_Rect>& changed) const {
    long long pixels = 0;
    for (const SDL_Rect& region : changed) {
        pixels += static_cast<long long>(region.w) * region.h;
    }
    return static_cast<double>(pixels) <= kSmallShare * static_cast<double>(outputWidth_) * outputHeight_;
}

// Redraws only the changed regions on the current target, which has to hold the picture of
// last_.list. Returns false, before drawing anything, when more than half of the output changed.
bool Renderer::SubmitChanges() {
    // Most of the picture changed: drawn whole, which costs no more.
    constexpr double kMostOfIt = 0.5;
    const std::vector<SDL_Rect> changed = ChangedRegions(last_.list, list_);
    const SDL_Rect output{0, 0, static_cast<int>(outputWidth_), static_cast<int>(outputHeight_)};
    std::vector<SDL_Rect> areas;
    long long pixels = 0;
    for (const SDL_Rect& region : changed) {
        SDL_Rect area;
        // Bounds are widened by a pixel and may reach past the output: a region from -1 with width
        // 12 becomes one from 0 with width 11. Regions wholly outside are dropped.
        if (SDL_IntersectRect(&region, &output, &area) == SDL_TRUE) {
            areas.push_back(area);
            pixels += static_cast<long long>(area.w) * area.h;
        }
    }
    if (static_cast<double>(pixels) > kMostOfIt * static_cast<double>(output.w) * output.h) {
        return false;
    }
    for (const SDL_Rect& area : areas) {
        // Without the clip, a translucent call that crosses the region's edge would be blended a
        // second time over pixels that were not cleared.
        SDL_RenderSetClipRect(renderer_, &area);
        SubmitFrom(FirstShown(&area), &area);
    }
    // Removed again so that later drawing on this target is not cut to the last region.
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats_.redrawn = pixels;
    return true;
}

// Blend mode and colour are properties of the texture, which several calls may share, so each copy
// sets what it needs and takes nothing over from the call before.
void Renderer::SubmitCall(const DrawCall& call, const DrawList& list) {
    SDL_Texture* texture = call.texture;
    if (call.geometry) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Only the fan's own vertices are passed, so its indices count from its first vertex
        // rather than from the start of the list.
        SDL_RenderGeometry(renderer_, texture, list.vertices.data() + call.geometry->firstVertex,
                           static_cast<int>(call.geometry->vertexCount),
                           list.indices.data() + call.geometry->firstIndex,
                           static_cast<int>(call.geometry->indexCount));
        return;
    }
    if (DrawsOpaque(call)) {
        // No blending, whole pixels, and a whole picture drawn larger or smaller comes from a
        // copy scaled once to that size: a plain copy of rows.
        const int x0 = static_cast<int>(std::lround(call.dst.x));
        const int y0 = static_cast<int>(std::lround(call.dst.y));
        // The edges are rounded, not the width: from 10.4 with width 20.2 the picture runs from 10
        // to 31, and a neighbour starting at 30.6 also begins at 31.
        const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(call.dst.x + call.dst.w)) - x0,
                           static_cast<int>(std::lround(call.dst.y + call.dst.h)) - y0};
        SDL_Rect src = call.src;
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const bool whole = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
        if (whole && (dst.w != tw || dst.h != th)) {
            // When there is no scaled copy, the original is kept and SDL stretches it into the
            // same rectangle.
            if (SDL_Texture* scaled = textures_.Scaled(texture, dst.w, dst.h)) {
                texture = scaled;
                src = {0, 0, dst.w, dst.h};
            }
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
        // A translucent call may have left a lower value on this texture.
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(renderer_, texture, &src, &dst);
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(texture, call.color.a);
    if (call.angle == 0 && call.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &call.src, &call.dst);
    } else {
        // The null centre makes SDL turn the picture about the middle of its rectangle, which is
        // what PushQuad lays out for.
        SDL_RenderCopyExF(renderer_, texture, &call.src, &call.dst, call.angle, nullptr, call.flip);
    }
}

// The tint is passed by value, so a group or a pressed button affects its own subtree and not its
// siblings.
void Renderer::DrawTree(engine::GameObject& object, Tint tint) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* group = Enabled<engine::CanvasGroup>(object)) {
        tint.alpha *= group->alpha;
    }
    // Alphas multiply on the way down, so an invisible object cannot have a visible child unless a
    // group raises the alpha above 1, and the subtree is skipped.
    if (tint.alpha <= 0.001f) {
        return;
    }
    if (const auto* button = Enabled<engine::Button>(object); button != nullptr && button->pressed()) {
        tint.shade *= kPressedShade;
    }
    DrawComponents(object, tint);
    for (const auto& child : object.children()) {
        DrawTree(*child, tint);
    }
}

void Renderer::DrawComponents(engine::GameObject& object, Tint tint) {
    // The order sets what lies on top: text over the object's image, particles over both.
    if (const auto* image = Enabled<engine::Image>(object)) {
        DrawImage(*image, object, tint);
    }
    if (const auto* text = Enabled<engine::Text>(object)) {
        DrawText(*text, object, tint);
    }
    if (const auto* emitter = Enabled<engine::ParticleEmitter>(object)) {
        DrawParticles(*emitter, object, tint);
    }
}

// --- images ---------------------------------------------------------------------------------

void Renderer::Crop(LocalQuad& rect, const SpriteTexture& sprite, engine::Vec2 size, engine::Vec2 focus) {
    if (sprite.width <= 0 || sprite.height <= 0) {
        return;
    }
    const float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    const float rectAspect = size.x / size.y;
    // The part of the sprite shown, as a fraction of its width or height, placed about the focus.
    const auto window = [](float shown, float at) {
        // Kept inside the picture: half of it about 0.9 would start at 0.65, which is clamped to
        // 0.5, so 0.5 to 1 is shown.
        const float start = std::clamp(at - shown / 2, 0.0f, 1.0f - shown);
        return std::pair{start, start + shown};
    };
    // A picture of 200 × 100 in a square has aspect 2 against 1, so half its width is shown, from
    // 0.25 to 0.75 for a focus in the middle. Otherwise the height is cut, with the focus measured
    // from the top.
    if (spriteAspect > rectAspect) {
        std::tie(rect.u0, rect.u1) = window(rectAspect / spriteAspect, focus.x);
    } else {
        std::tie(rect.vTop, rect.vBottom) = window(spriteAspect / rectAspect, focus.y);
    }
}

void Renderer::DrawImage(const engine::Image& image, engine::GameObject& object, Tint tint) {
    const SDL_Color color = ToSdl(image.color, tint.alpha, tint.shade);
    if (color.a == 0 || (image.filled && image.fillAmount <= 0)) {
        return;
    }
    const engine::Vec2 size = object.RectSize();
    // Also keeps the divisions by the size further down, in Crop and in the fills, away from zero.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const engine::Vec2 pivot = object.transform.pivot;
    // The pivot is the origin of local coordinates: a width of 100 with pivot 0.5 runs from -50 to
    // 50. Local y grows upwards while texture v grows downwards, so the bottom edge has v 1 and
    // the top edge v 0.
    LocalQuad rect{
        -pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0, 1, 1, 0};

    const SpriteTexture* sprite = textures_.Sprite(image.sprite);
    float border = 0;  // in object units
    int texBorder = 0;
    if (sprite == nullptr) {
        // Without a sprite a plain shape is drawn. The rounded one gets corners of a fifth of its
        // shorter side, within 2 to 40: 12 units for 100 × 60, 40 for 300 × 300.
        sprite = image.round ? &textures_.Disc() : &textures_.RoundedRect();
        if (!image.round) {
            texBorder = sprite->border;
            border = std::clamp(std::min(size.x, size.y) * 0.2f, 2.0f, 40.0f);
        }
    } else {
        texBorder = sprite->border;
        border = static_cast<float>(texBorder) * kUnitsPerSpritePixel;
        if (image.preserveAspect && sprite->width > 0 && sprite->height > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            const float cx = (rect.x0 + rect.x1) / 2;
            const float cy = (rect.y0 + rect.y1) / 2;
            // The largest rectangle of the sprite's shape that fits, centred: a square sprite in
            // 200 × 100 becomes 100 × 100.
            const float w = std::min(size.x, size.y * aspect);
            const float h = w / aspect;
            rect.x0 = cx - w / 2;
            rect.x1 = cx + w / 2;
            rect.y0 = cy - h / 2;
            rect.y1 = cy + h / 2;
        }
    }
    if (sprite->texture == nullptr) {
        return;
    }
    // Pictures with a border are left out, as the nine pieces below use fixed texture coordinates
    // and would ignore the crop.
    if (image.cover && texBorder == 0) {
        Crop(rect, *sprite, size, image.coverFocus);
    }
    const engine::WorldPlacement place = object.World();
    const float fill = image.filled ? std::min(image.fillAmount, 1.0f) : 1.0f;
    if (image.filled && image.fillMethod == engine::FillMethod::Radial360) {
        // A full circle falls through and is drawn as an ordinary picture, for which the fill
        // limit below is not used.
        if (fill < 1) {
            PushFan(sprite->texture, rect, fill, color, place);
            return;
        }
    }

    std::vector<LocalQuad> quads;
    // At most half of each side, so that opposite corners never overlap. At exactly half, the
    // middle strips have no width and are skipped below.
    border = std::min({border, (rect.x1 - rect.x0) / 2, (rect.y1 - rect.y0) / 2});
    const bool nineSlice = texBorder > 0 && border > 0;
    if (nineSlice) {
        // The border as a share of the texture, 0.2 for 20 texels of 100. The corners keep their
        // size this way while the edges and the middle stretch.
        const float bu = static_cast<float>(texBorder) / static_cast<float>(sprite->width);
        const float bv = static_cast<float>(texBorder) / static_cast<float>(sprite->height);
        const float xs[4] = {rect.x0, rect.x0 + border, rect.x1 - border, rect.x1};
        const float us[4] = {0, bu, 1 - bu, 1};
        const float ys[4] = {rect.y0, rect.y0 + border, rect.y1 - border, rect.y1};
        const float vs[4] = {1, 1 - bv, bv, 0};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) {
                    quads.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[i + 1], vs[j], vs[j + 1]});
                }
            }
        }
    } else {
        quads.push_back(rect);
    }
    const bool horizontal = image.fillMethod == engine::FillMethod::Horizontal;
    // The local coordinate up to which the picture is filled, from the left or from the bottom. It
    // is measured over the whole rectangle, so the nine pieces are cut along one line.
    const float limit = horizontal ? Lerp(rect.x0, rect.x1, fill) : Lerp(rect.y0, rect.y1, fill);
    for (LocalQuad q : quads) {
        if (fill < 1) {
            if (horizontal) {
                if (q.x0 >= limit) {
                    continue;
                }
                if (q.x1 > limit) {
                    // The texture is cut in step with the quad, not squeezed into it: 0 to 100 cut
                    // at 25 shows the first quarter of its u range.
                    q.u1 = Lerp(q.u0, q.u1, (limit - q.x0) / (q.x1 - q.x0));
                    q.x1 = limit;
                }
            } else {
                if (q.y0 >= limit) {
                    continue;
                }
                if (q.y1 > limit) {
                    // Only the top edge moves, so the picture fills upwards.
                    q.vTop = Lerp(q.vBottom, q.vTop, (limit - q.y0) / (q.y1 - q.y0));
                    q.y1 = limit;
                }
            }
        }
        PushQuad(sprite->texture, q, color, place, nineSlice);
    }
}

// --- texts ----------------------------------------------------------------------------------

void Renderer::DrawText(const engine::Text& text, engine::GameObject& object, Tint tint) {
    if (!fonts_ || text.text.empty()) {
        return;
    }
    const engine::WorldPlacement place = object.World();
    // Font sizes follow the vertical scale alone.
    const float pixelsPerUnit = std::abs(place.scale.y) * scaleY_;
    if (pixelsPerUnit <= 0.01f || tint.alpha * text.color.a <= 0.001f) {
        return;
    }
    // Quantised so that a label being scaled by an animation reuses a few font sizes.
    const float q = std::pow(kFontScaleStep, std::round(std::log(pixelsPerUnit) / std::log(kFontScaleStep)));
    const engine::Vec2 size = object.RectSize();
    const engine::Vec2 pivot = object.transform.pivot;
    const float left = -pivot.x * size.x;
    const float top = (1 - pivot.y) * size.y;
    // The layout works in pixels at the rounded scale q, so the box goes in multiplied by q and
    // the positions that come out are divided by it.
    TextBox box{size.x * q, size.y * q, text.alignment, text.wrap, text.bestFit, text.lineSpacing, q};
    box.keepInView = text.keepInView;

    std::vector<engine::TextRun> runs = text.Runs();
    for (engine::TextRun& run : runs) {
        // Bold set on the whole text adds to the runs; it cannot be switched off by one of them.
        run.bold = run.bold || text.bold;
    }
    for (const TextPiece& piece : LayoutText(runs, box, *fonts_)) {
        const TextTexture* texture = textures_.Text(*fonts_, piece.text, piece.pixelSize, piece.bold);
        if (texture == nullptr) {
            continue;
        }
        ++stats_.texts;
        // Zero stands for no text so far, so the first piece is taken whatever its size.
        if (stats_.smallestTextPixels == 0 || piece.pixelSize < stats_.smallestTextPixels) {
            stats_.smallestTextPixels = piece.pixelSize;
            stats_.smallestText = piece.text;
        }
        // Placed by the layout, but sized one texel per output pixel: crisp, and a plain copy.
        const float x0 = left + piece.x / q;
        // The layout counts y downwards from the top of the box, while local y grows upwards.
        const float y1 = top - piece.y / q;
        // Sizes are divided by the true scale rather than q: a texture 30 texels high at 1.5
        // pixels per unit becomes 20 units, which PushQuad turns back into 30 pixels.
        LocalQuad quad{x0,
                       y1 - static_cast<float>(texture->height) / pixelsPerUnit,
                       x0 + static_cast<float>(texture->width) / pixelsPerUnit,
                       y1,
                       0,
                       1,
                       1,
                       0};
        if (text.outline.a > 0) {
            // Six hundredths of the font size, but at least 1.5 pixels: 1.5 for size 20 and 3 for
            // size 50, then converted to local units.
            const float o = std::max(1.5f, static_cast<float>(piece.pixelSize) * 0.06f) / q;
            const SDL_Color outline = ToSdl(text.outline, tint.alpha * piece.color.a, tint.shade);
            for (const auto& [dx, dy] :
                 {std::pair{-o, -o}, std::pair{o, -o}, std::pair{-o, o}, std::pair{o, o}}) {
                // Four copies shifted along the diagonals make the outline. They are pushed before
                // the text itself, which therefore lies on top.
                LocalQuad shifted = quad;
                shifted.x0 += dx;
                shifted.x1 += dx;
                shifted.y0 += dy;
                shifted.y1 += dy;
                PushQuad(texture->texture, shifted, outline, place);
            }
        }
        PushQuad(texture->texture, quad, ToSdl(piece.color, tint.alpha, tint.shade), place);
    }
}

// --- particles ------------------------------------------------------------------------------

void Renderer::DrawParticles(const engine::ParticleEmitter& emitter, engine::GameObject& object, Tint tint) {
    const engine::WorldPlacement place = object.World();
    const SpriteTexture& disc = textures_.Disc();
    for (const engine::Particle& p : emitter.particles()) {
        // Runs from 0 at birth to 1 at the end. A particle without a lifetime counts as ended, so
        // its alpha is zero and it is skipped.
        const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        // Shrinks to half its size over its life: for size 10, half is 5 at first and 2.5 at the
        // end.
        const float half = p.size * (1 - 0.5f * t) / 2;
        const SDL_Color color = ToSdl(p.color, tint.alpha * (1 - t), tint.shade);
        if (color.a == 0) {
            continue;
        }
        PushQuad(
            disc.texture,
            {p.position.x - half, p.position.y - half, p.position.x + half, p.position.y + half, 0, 1, 1, 0},
            color, place);
    }
}

// --- drawing --------------------------------------------------------------------------------

SDL_Vertex Renderer::Vertex(engine::Vec2 local, float u, float v, SDL_Color color,
                            const engine::WorldPlacement& place) const {
    // World y grows upwards and output y downwards, so y is subtracted from the output's height.
    const engine::Vec2 world = place.Apply(local);
    return SDL_Vertex{{world.x * scaleX_, outputHeight_ - world.y * scaleY_}, color, {u, v}};
}

void Renderer::PushQuad(SDL_Texture* texture, const LocalQuad& q, SDL_Color color,
                        const engine::WorldPlacement& place, bool wholePixels) {
    // A quad is drawn as one copy turned about its own centre: for a rigid placement that
    // is exactly where its corners go. Copies (rather than triangles) keep SDL's fast blits.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const engine::Vec2 centre = place.Apply({(q.x0 + q.x1) / 2, (q.y0 + q.y1) / 2});
    // The scale enters without its sign; mirroring is left to the flip flags below.
    const float w = (q.x1 - q.x0) * std::abs(place.scale.x) * scaleX_;
    const float h = (q.y1 - q.y0) * std::abs(place.scale.y) * scaleY_;
    if (w <= 0 || h <= 0) {
        return;
    }
    SDL_FRect dst{centre.x * scaleX_ - w / 2, outputHeight_ - centre.y * scaleY_ - h / 2, w, h};
    // The sign changes because the y axis does: SDL counts angles clockwise.
    const double angle = -static_cast<double>(place.rotationDegrees);
    // Whole turns count as upright: 720 leaves 0 and 359.995 leaves -0.005. A half turn does not.
    const bool upright = std::abs(std::remainder(angle, 360.0)) < 0.01;
    if (wholePixels && upright) {
        // The pieces of a stretched frame meet on whole pixels. Each edge is placed from its own
        // local coordinate alone and then rounded, so neighbours that share it get the very same
        // pixel and no hairline of the background shows between them.
        const float xa = place.Apply({q.x0, 0}).x * scaleX_;
        const float xb = place.Apply({q.x1, 0}).x * scaleX_;
        const float ya = outputHeight_ - place.Apply({0, q.y0}).y * scaleY_;
        const float yb = outputHeight_ - place.Apply({0, q.y1}).y * scaleY_;
        // A negative scale swaps the two edges, so the smaller one is taken as left or top.
        const float left = std::round(std::min(xa, xb));
        const float top = std::round(std::min(ya, yb));
        dst = {left, top, std::round(std::max(xa, xb)) - left, std::round(std::max(ya, yb)) - top};
        if (dst.w <= 0 || dst.h <= 0) {
            return;
        }
    }
    const float u0 = std::min(q.u0, q.u1) * static_cast<float>(tw);
    const float u1 = std::max(q.u0, q.u1) * static_cast<float>(tw);
    const float v0 = std::min(q.vTop, q.vBottom) * static_cast<float>(th);
    const float v1 = std::max(q.vTop, q.vBottom) * static_cast<float>(th);
    // SDL wants a source rectangle that runs forwards, so the coordinates are ordered here. A thin
    // slice still gets one texel.
    const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                       std::max(1, static_cast<int>(std::lround(u1 - u0))),
                       std::max(1, static_cast<int>(std::lround(v1 - v0)))};
    int flip = SDL_FLIP_NONE;
    // Reversed texture coordinates and a negative scale each mirror the picture; with both at once
    // they cancel out and no flip is set.
    if ((q.u0 > q.u1) != (place.scale.x < 0)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((q.vTop > q.vBottom) != (place.scale.y < 0)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // An exact 0 for upright quads lets DrawsOpaque and the plain copy in SubmitCall apply to
    // them.
    list_.calls.push_back(
        {texture, src, dst, color, upright ? 0 : angle, static_cast<SDL_RendererFlip>(flip), {}});
    ++stats_.quads;
    ++stats_.drawCalls;
}

void Renderer::PushFan(SDL_Texture* texture, const LocalQuad& rect, float fill, SDL_Color color,
                       const engine::WorldPlacement& place) {
    // Clockwise from the top, over the rectangle's edge, with its corners as extra points.
    const float cx = (rect.x0 + rect.x1) / 2;
    const float cy = (rect.y0 + rect.y1) / 2;
    const float hw = (rect.x1 - rect.x0) / 2;
    const float hh = (rect.y1 - rect.y0) / 2;
    const float pi = std::numbers::pi_v<float>;
    const float start = pi / 2;
    // Angles fall as the fan turns clockwise: a fill of 0.25 goes from a quarter turn at the top
    // down to 0 at the right.
    const float end = start - fill * 2 * pi;
    std::vector<float> angles{start};
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, -corner, pi + corner, pi - corner}) {
        // The swept range reaches below zero, so each corner is also tried one turn lower: the two
        // left corners lie beyond the start and are found only that way.
        for (float k : {0.0f, -2 * pi}) {
            if (a + k < start && a + k > end) {
                angles.push_back(a + k);
            }
        }
    }
    angles.push_back(end);
    // In falling order the points follow the edge clockwise. For a quarter of a square they are
    // the top, one corner and the right, which make two triangles.
    std::sort(angles.begin(), angles.end(), std::greater<>());
    auto at = [&](float angle) {
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        // The distance to the edge along the ray is the nearer of its hits on a vertical and a
        // horizontal side. A ray parallel to a side gets a huge distance instead of a division by
        // almost zero.
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        const engine::Vec2 p{cx + dx * t, cy + dy * t};
        const float u = Lerp(rect.u0, rect.u1, (p.x - rect.x0) / (2 * hw));
        const float v = Lerp(rect.vBottom, rect.vTop, (p.y - rect.y0) / (2 * hh));
        return Vertex(p, u, v, color, place);
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const int centre = 0;
    vertices.push_back(
        Vertex({cx, cy}, Lerp(rect.u0, rect.u1, 0.5f), Lerp(rect.vBottom, rect.vTop, 0.5f), color, place));
    // Point i is vertex i + 1, as the centre comes first: the second point adds the triangle 0, 1,
    // 2 and the third adds 0, 2, 3.
    for (size_t i = 0; i < angles.size(); ++i) {
        vertices.push_back(at(angles[i]));
        if (i > 0) {
            indices.insert(indices.end(),
                           {centre, centre + static_cast<int>(i), centre + static_cast<int>(i) + 1});
        }
    }
    if (!indices.empty()) {
        DrawCall call{texture, {}, {}, color, 0, SDL_FLIP_NONE, {}};
        // The offsets are the lengths of the shared arrays before this fan is appended, so this
        // has to come before the two inserts.
        call.geometry =
            DrawGeometry{list_.vertices.size(), vertices.size(), list_.indices.size(), indices.size()};
        list_.vertices.insert(list_.vertices.end(), vertices.begin(), vertices.end());
        list_.indices.insert(list_.indices.end(), indices.begin(), indices.end());
        list_.calls.push_back(call);
        ++stats_.drawCalls;
    }
    ++stats_.quads;
}

}  // namespace platform_sdl
