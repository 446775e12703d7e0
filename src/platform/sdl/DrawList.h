#pragma once
// A frame as the renderer lists it before drawing: copies and triangle fans in drawing order,
// in output pixels. Two lists can be compared for the regions where they draw differently, so
// that a kept picture of the last frame needs only those regions drawn again.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace platform_sdl {

struct DrawGeometry {
    std::size_t firstVertex, vertexCount, firstIndex, indexCount;
};

struct DrawCall {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    double angle;  // degrees clockwise; 0 when it turns by whole turns
    SDL_RendererFlip flip;
    std::optional<DrawGeometry> geometry;  // a triangle fan instead of a copy
};

struct DrawList {
    std::vector<DrawCall> calls;
    std::vector<SDL_Vertex> vertices;  // of the fans
    std::vector<int> indices;

    void clear() {
        calls.clear();
        vertices.clear();
        indices.clear();
    }
};

/// The output pixels a call of a list may touch: its rectangle (turned, when it turns, or its
/// fan's points), widened to whole pixels and one more for smoothing.
[[nodiscard]] SDL_Rect Bounds(const DrawCall& call, const DrawList& list);

/// Whether two calls (each of its list) draw the same.
[[nodiscard]] bool SameCall(const DrawCall& a, const DrawList& ofA, const DrawCall& b, const DrawList& ofB);

/// The regions where two lists draw differently, merged into at most `most` rectangles; none
/// when they draw the same. Textures are taken to be the same pictures in both (the renderer
/// keeps every texture of the frame on show).
[[nodiscard]] std::vector<SDL_Rect> ChangedRegions(const DrawList& before, const DrawList& after,
                                                   std::size_t most = 4);

/// Whether every call that draws differently is where it was within `pixels` (its rectangle's
/// edges, or its fan's points, moved no further; turned no further at its corners), with the
/// same calls in the same order: a slow motion, a count, a fade.
[[nodiscard]] bool ChangesAreSlow(const DrawList& before, const DrawList& after, float pixels);

}  // namespace platform_sdl
