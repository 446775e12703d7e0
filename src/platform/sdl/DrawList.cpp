/*
 * Compares the draw lists of two frames and tells which pixel rectangles differ, and whether the
 * differences are only small movements. Both answers rest on the same exact comparison of two
 * calls. A call names its vertices and indices by offsets into its own list, so it has to be
 * passed together with that list. Boxes of changed calls, taken from the old and the new list, are
 * merged until they no longer overlap and fit the caller's limit. Nothing is kept from one
 * comparison to the next.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace platform_sdl {

namespace {

// Rounds outwards and leaves one more pixel on each side: x from 10.2 to 19.5 gives left 9 and
// width 12, so pixels 9 to 20.
SDL_Rect Widened(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

/// Merges rectangles that overlap until none do, then the closest pairs until `most` are left.
void Merge(std::vector<SDL_Rect>& rects, std::size_t most) {
    // The search starts over after each merge, because the grown rectangle may now overlap one
    // already passed. Each merge removes a rectangle, so this ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (SDL_HasIntersection(&rects[i], &rects[j]) == SDL_TRUE) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    const auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    while (rects.size() > most) {
        // The pair whose union adds the least area.
        std::size_t bi = 0;
        std::size_t bj = 1;
        // Negative means no pair has been measured yet. The rectangles no longer overlap here, so
        // the added area is at least 0: two 10x10 squares side by side with a gap of 5 add 250 -
        // 200 = 50.
        long long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long added = area(Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        }
        // bi is below bj, so erasing bj leaves the union in its place.
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        Merge(rects, most);  // the union may now overlap others
    }
}

}  // namespace

// Geometry is measured by its vertices alone, without dst or angle. With no vertices the result is
// a 2x2 box around the origin, not an empty one.
SDL_Rect Bounds(const DrawCall& call, const DrawList& list) {
    if (call.geometry) {
        float x0 = 0;
        float y0 = 0;
        float x1 = 0;
        float y1 = 0;
        for (std::size_t i = 0; i < call.geometry->vertexCount; ++i) {
            const SDL_FPoint& p = list.vertices[call.geometry->firstVertex + i].position;
            // The first vertex sets the box; starting from the zeros would stretch it to the
            // origin.
            x0 = i == 0 ? p.x : std::min(x0, p.x);
            y0 = i == 0 ? p.y : std::min(y0, p.y);
            x1 = i == 0 ? p.x : std::max(x1, p.x);
            y1 = i == 0 ? p.y : std::max(y1, p.y);
        }
        return Widened(x0, y0, x1, y1);
    }
    const SDL_FRect& d = call.dst;
    if (call.angle == 0) {
        return Widened(d.x, d.y, d.x + d.w, d.y + d.h);
    }
    // Turned about its centre: the box around the turned rectangle.
    const double radians = call.angle * std::numbers::pi / 180.0;
    // The absolute values make this hold in every quadrant. A 100x20 rectangle turned by 90
    // degrees gets half sizes 10 and 50.
    const auto halfW =
        static_cast<float>((std::abs(std::cos(radians)) * d.w + std::abs(std::sin(radians)) * d.h) / 2);
    const auto halfH =
        static_cast<float>((std::abs(std::sin(radians)) * d.w + std::abs(std::cos(radians)) * d.h) / 2);
    const float cx = d.x + d.w / 2;
    const float cy = d.y + d.h / 2;
    return Widened(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
}

// Equality is exact, without tolerance for floats. firstVertex and firstIndex are left out, since
// the same geometry may lie at another offset in the other list.
bool SameCall(const DrawCall& a, const DrawList& ofA, const DrawCall& b, const DrawList& ofB) {
    // std::tie keeps references, so these take their argument by reference; a copy would be gone
    // before the tuples are compared.
    const auto rect = [](const SDL_Rect& r) { return std::tie(r.x, r.y, r.w, r.h); };
    const auto frect = [](const SDL_FRect& r) { return std::tie(r.x, r.y, r.w, r.h); };
    const auto color = [](const SDL_Color& c) { return std::tie(c.r, c.g, c.b, c.a); };
    if (a.texture != b.texture || rect(a.src) != rect(b.src) || frect(a.dst) != frect(b.dst) ||
        color(a.color) != color(b.color) || a.angle != b.angle || a.flip != b.flip ||
        a.geometry.has_value() != b.geometry.has_value()) {
        return false;
    }
    if (!a.geometry) {
        return true;
    }
    const DrawGeometry& ga = *a.geometry;
    const DrawGeometry& gb = *b.geometry;
    if (ga.vertexCount != gb.vertexCount || ga.indexCount != gb.indexCount) {
        return false;
    }
    const auto sameVertex = [](const SDL_Vertex& x, const SDL_Vertex& y) {
        return x.position.x == y.position.x && x.position.y == y.position.y &&
               x.tex_coord.x == y.tex_coord.x && x.tex_coord.y == y.tex_coord.y && x.color.r == y.color.r &&
               x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a;
    };
    const auto va = ofA.vertices.begin() + static_cast<std::ptrdiff_t>(ga.firstVertex);
    const auto vb = ofB.vertices.begin() + static_cast<std::ptrdiff_t>(gb.firstVertex);
    const auto ia = ofA.indices.begin() + static_cast<std::ptrdiff_t>(ga.firstIndex);
    const auto ib = ofB.indices.begin() + static_cast<std::ptrdiff_t>(gb.firstIndex);
    // The counts were found equal above, so the second ranges are not read past their ends.
    return std::equal(va, va + static_cast<std::ptrdiff_t>(ga.vertexCount), vb, sameVertex) &&
           std::equal(ia, ia + static_cast<std::ptrdiff_t>(ga.indexCount), ib);
}

std::vector<SDL_Rect> ChangedRegions(const DrawList& before, const DrawList& after, std::size_t most) {
    const std::size_t oldCount = before.calls.size();
    const std::size_t newCount = after.calls.size();
    // What both begin and end with draws the same; in between, calls are compared pair by pair
    // when as many are left on both sides, and otherwise all of them count as changed.
    std::size_t head = 0;
    while (head < oldCount && head < newCount &&
           SameCall(before.calls[head], before, after.calls[head], after)) {
        ++head;
    }
    // Counted only over what the head left, so no call is matched twice. From A B C to A X B C the
    // head is 1 and the tail 2, and only X counts as changed.
    std::size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           SameCall(before.calls[oldCount - 1 - tail], before, after.calls[newCount - 1 - tail], after)) {
        ++tail;
    }
    std::vector<SDL_Rect> regions;
    // Only with equal totals does an index left in the middle name a call on both sides.
    const bool pairs = oldCount == newCount;
    // The old places count too: what moved away or vanished leaves pixels to draw again.
    for (std::size_t i = head; i < oldCount - tail; ++i) {
        if (!pairs || !SameCall(before.calls[i], before, after.calls[i], after)) {
            regions.push_back(Bounds(before.calls[i], before));
        }
    }
    for (std::size_t i = head; i < newCount - tail; ++i) {
        if (!pairs || !SameCall(before.calls[i], before, after.calls[i], after)) {
            regions.push_back(Bounds(after.calls[i], after));
        }
    }
    // At least one, because the search for a pair in Merge needs two rectangles to choose from.
    Merge(regions, std::max<std::size_t>(most, 1));
    return regions;
}

// True when no changed call moved by more than the given pixels, the limit itself included; equal
// lists pass as well. A call that differs only in colour or source rectangle does not count as
// moving.
bool ChangesAreSlow(const DrawList& before, const DrawList& after, float pixels) {
    if (before.calls.size() != after.calls.size()) {
        return false;  // something came or went
    }
    const auto near = [pixels](float a, float b) { return std::abs(a - b) <= pixels; };
    for (std::size_t i = 0; i < after.calls.size(); ++i) {
        const DrawCall& a = before.calls[i];
        const DrawCall& b = after.calls[i];
        if (SameCall(a, before, b, after)) {
            continue;
        }
        if (a.geometry.has_value() != b.geometry.has_value()) {
            return false;
        }
        if (a.geometry) {
            if (a.geometry->vertexCount != b.geometry->vertexCount) {
                return false;
            }
            for (std::size_t k = 0; k < a.geometry->vertexCount; ++k) {
                const SDL_FPoint& p = before.vertices[a.geometry->firstVertex + k].position;
                const SDL_FPoint& q = after.vertices[b.geometry->firstVertex + k].position;
                if (!near(p.x, q.x) || !near(p.y, q.y)) {
                    return false;
                }
            }
            continue;
        }
        const SDL_FRect& p = a.dst;
        const SDL_FRect& q = b.dst;
        // A 60x80 picture has radius 50, so a turn of 1 degree carries its corners about 0.87
        // pixels and one of 2 degrees about 1.75.
        const double radius = std::hypot(q.w, q.h) / 2;  // how far a corner goes per radian
        const double turned = std::abs(a.angle - b.angle) * std::numbers::pi / 180.0 * radius;
        // Opposite edges are both checked, so growth counts as movement: shifting by 0.5 while
        // widening by 0.8 moves the right edge by 1.3.
        if (!near(p.x, q.x) || !near(p.y, q.y) || !near(p.x + p.w, q.x + q.w) ||
            !near(p.y + p.h, q.y + q.h) || turned > pixels) {
            return false;
        }
    }
    return true;
}

}  // namespace platform_sdl
