// Offscreen rendering of the busy play screen at 1080 × 1920 with SDL's software renderer:
// our renderer (tree walk, layout, batching) against two plain loops of SDL draw calls for the
// same pictures and the same pre-rendered texts, everything prepared beforehand:
//   BM_PlainCopiesNaive  every picture stretched and blended as it is listed (the frame as the
//                        renderer drew it before it knew opaque pictures): goal at most 0.4
//   BM_PlainCopiesTight  the same, but an opaque picture (no alpha, drawn whole and opaque) is
//                        copied without blending from a copy scaled to its size beforehand, as
//                        the renderer copies it: shown for comparison (what is left is the
//                        renderer's own work, the tree walk and the text layout)
// Printed after the run, in CPU time. Also the start-up cost up to the first drawn frame, and
// the process's peak memory as a counter.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BusyScreen.h"
#include "OwnMemory.h"
#include "RatioReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/sdl/Renderer.h"

namespace {

// The height also turns coordinates over: the engine's y grows upwards and SDL's downwards, so the
// baseline subtracts each y from kHeight.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// The fixed seed, size and frame count give the renderer and its baseline the same screen to draw.
std::unique_ptr<engine::Engine> BusyEngine() {
    engine::EngineOptions options;
    options.assetsDir = TWOFOLD_ASSETS_DIR;
    options.seed = 5;
    options.screenSize = {kWidth, kHeight};
    auto e = std::make_unique<engine::Engine>(std::move(options));
    e->log().SetEcho(false);
    e->RegisterScene("busy", [](engine::Engine& engine, engine::Scene&) { BuildBusyScreen(engine, "DAY"); });
    e->LoadScene("busy");
    e->RunFrames(2);
    return e;
}

void BM_Renderer(benchmark::State& state) {
    auto e = BusyEngine();
    platform_sdl::OffscreenCapture capture(*e);
    capture.Render();  // textures loaded, texts rendered once
    for (auto _ : state) {
        benchmark::DoNotOptimize(capture.Render());
    }
    const auto& stats = capture.renderer()->lastFrame();
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texts"] = stats.texts;
    state.counters["hidden"] = stats.hidden;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond);

/// The same pictures and labels as plain SDL_RenderCopyF calls with everything prepared; with
/// tight, opaque pictures without blending from copies scaled beforehand.
void PlainCopies(benchmark::State& state, bool tight) {
    auto e = BusyEngine();
    auto fonts = platform_sdl::FontLibrary::Open(e->log());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(kWidth), static_cast<int>(kHeight), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    platform_sdl::TextureCache textures(sdl, e->resources(), e->log());
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color color;
    };
    std::vector<Copy> copies;
    auto screenRect = [](engine::GameObject& o, engine::Vec2 size) {
        const engine::WorldPlacement w = o.World();
        const float width = size.x * w.scale.x;
        const float height = size.y * w.scale.y;
        const engine::Vec2 pivot = o.transform.pivot;
        return SDL_FRect{w.origin.x - pivot.x * width, kHeight - (w.origin.y + (1 - pivot.y) * height), width,
                         height};
    };
    for (engine::GameObject* root : e->Roots()) {
        root->ForEach([&](engine::GameObject& o) {
            if (const auto* image = o.GetComponent<engine::Image>()) {
                const platform_sdl::SpriteTexture* sprite = textures.Sprite(image->sprite);
                if (sprite == nullptr) {
                    sprite = &textures.RoundedRect();
                }
                const SDL_FRect dst = screenRect(o, o.RectSize());
                const SDL_Color c{
                    static_cast<Uint8>(image->color.r * 255), static_cast<Uint8>(image->color.g * 255),
                    static_cast<Uint8>(image->color.b * 255), static_cast<Uint8>(image->color.a * 255)};
                const int b = sprite->border;
                if (b == 0) {
                    copies.push_back({sprite->texture, {0, 0, sprite->width, sprite->height}, dst, c});
                } else {  // nine pieces, as the renderer draws a bordered picture
                    const float bd = static_cast<float>(b) * platform_sdl::Renderer::kUnitsPerSpritePixel *
                                     o.World().scale.x;
                    const int sx[4] = {0, b, sprite->width - b, sprite->width};
                    const int sy[4] = {0, b, sprite->height - b, sprite->height};
                    const float dx[4] = {dst.x, dst.x + bd, dst.x + dst.w - bd, dst.x + dst.w};
                    const float dy[4] = {dst.y, dst.y + bd, dst.y + dst.h - bd, dst.y + dst.h};
                    for (int j = 0; j < 3; ++j) {
                        for (int i = 0; i < 3; ++i) {
                            copies.push_back({sprite->texture,
                                              {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                                              {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]},
                                              c});
                        }
                    }
                }
            }
            if (const auto* text = o.GetComponent<engine::Text>(); text != nullptr && fonts) {
                const float px = static_cast<float>(text->fontSize) * o.World().scale.y;
                for (const engine::TextRun& run : text->Runs()) {
                    if (const auto* t = textures.Text(*fonts, run.text, static_cast<int>(px), run.bold)) {
                        const SDL_FRect area = screenRect(o, o.RectSize());
                        copies.push_back(
                            {t->texture,
                             {0, 0, t->width, t->height},
                             {area.x, area.y, static_cast<float>(t->width), static_cast<float>(t->height)},
                             {255, 255, 255, 255}});
                    }
                }
            }
            if (const auto* emitter = o.GetComponent<engine::ParticleEmitter>()) {
                for (const engine::Particle& p : emitter->particles()) {
                    const engine::Vec2 at = o.World().Apply(p.position);
                    const float s = p.size * o.World().scale.x;
                    copies.push_back({textures.Disc().texture,
                                      {0, 0, textures.Disc().width, textures.Disc().height},
                                      {at.x - s / 2, kHeight - at.y - s / 2, s, s},
                                      {255, 200, 80, 200}});
                }
            }
        });
    }
    // Opaque pictures drawn whole: copied without blending, at whole pixels, from a copy scaled
    // to that size before the loop.
    struct Opaque {
        SDL_Texture* scaled;
        SDL_Rect dst;
    };
    std::vector<std::optional<Opaque>> opaque(copies.size());
    if (tight) {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const Copy& c = copies[i];
            int tw = 0;
            int th = 0;
            Uint32 format = 0;
            SDL_QueryTexture(c.texture, &format, nullptr, &tw, &th);
            const bool whole = c.src.x == 0 && c.src.y == 0 && c.src.w == tw && c.src.h == th;
            if (SDL_ISPIXELFORMAT_ALPHA(format) || c.color.a != 255 || !whole) {
                continue;
            }
            const SDL_Rect dst{static_cast<int>(std::lround(c.dst.x)), static_cast<int>(std::lround(c.dst.y)),
                               static_cast<int>(std::lround(c.dst.w)),
                               static_cast<int>(std::lround(c.dst.h))};
            if (SDL_Texture* scaled = textures.Scaled(c.texture, dst.w, dst.h)) {
                SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
                opaque[i] = Opaque{scaled, dst};
            }
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 24, 22, 30, 255);
        SDL_RenderClear(sdl);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const Copy& c = copies[i];
            if (opaque[i]) {
                SDL_SetTextureColorMod(opaque[i]->scaled, c.color.r, c.color.g, c.color.b);
                SDL_RenderCopy(sdl, opaque[i]->scaled, nullptr, &opaque[i]->dst);
                continue;
            }
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
        }
        SDL_RenderFlush(sdl);
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.counters["copies"] = static_cast<double>(copies.size());
    state.counters["opaque"] = static_cast<double>(
        std::count_if(opaque.begin(), opaque.end(), [](const auto& o) { return o.has_value(); }));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void BM_PlainCopiesNaive(benchmark::State& state) {
    PlainCopies(state, false);
}
BENCHMARK(BM_PlainCopiesNaive)->Unit(benchmark::kMillisecond);

void BM_PlainCopiesTight(benchmark::State& state) {
    PlainCopies(state, true);
}
BENCHMARK(BM_PlainCopiesTight)->Unit(benchmark::kMillisecond);

/// From nothing to the first drawn frame: engine, scene, font lookup, textures, draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto e = BusyEngine();
        platform_sdl::OffscreenCapture capture(*e);
        benchmark::DoNotOptimize(capture.Render());
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, {{"BM_Renderer", "BM_PlainCopiesNaive", 0.4}, {"BM_Renderer", "BM_PlainCopiesTight", 0}});
}
