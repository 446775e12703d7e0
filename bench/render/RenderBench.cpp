// Offscreen rendering of the busy play screen at 1080 × 1920 with SDL's software renderer:
// our renderer (tree walk, layout, batching) against the limit, a plain loop of SDL draw
// calls for the same pictures and the same pre-rendered texts, stretched and blended as they
// are listed (the frame as the renderer drew it before it knew opaque pictures). Printed after
// the run: the renderer against that baseline (goal: at most 0.4). Also the start-up cost up
// to the first drawn frame, and the process's peak memory as a counter.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BusyScreen.h"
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

// The high-water mark belongs to the whole process and never falls, so a benchmark's figure
// includes what earlier benchmarks in the same run needed. Without such a line in /proc the result
// is 0.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The name takes six characters; stod skips the blanks after it and stops before the
            // unit, so "VmHWM:  204800 kB" gives 204800 / 1024 = 200.
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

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
    // Nothing advances the engine inside the loop, so each pass draws the same state and the last
    // frame's counters describe them all.
    for (auto _ : state) {
        benchmark::DoNotOptimize(capture.Render());
    }
    const auto& stats = capture.renderer()->lastFrame();
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texts"] = stats.texts;
    state.counters["hidden"] = stats.hidden;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond);

/// The same pictures and labels as plain SDL_RenderCopyF calls with everything prepared.
void BM_PlainSdlLimit(benchmark::State& state) {
    // The tree is walked once, before the timing, and flattened into a list of copies; the timed
    // loop only plays that list.
    auto e = BusyEngine();
    auto fonts = platform_sdl::FontLibrary::Open(e->log());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(kWidth), static_cast<int>(kHeight), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    platform_sdl::TextureCache textures(sdl, e->resources(), e->log());
    // The arguments of one SDL_RenderCopyF and the tint set before it. The textures are borrowed
    // from the cache, not owned by the list.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color color;
    };
    std::vector<Copy> copies;
    // World origin is where the pivot lies, so the left edge is pivot.x widths to its left and the
    // top edge (1 - pivot.y) heights above it. With origin (540, 1800), size 200 × 100, scale 1
    // and pivot (0.5, 0.5), x is 540 - 100 = 440 and y is 1920 - (1800 + 50) = 70.
    auto screenRect = [](engine::GameObject& o, engine::Vec2 size) {
        const engine::WorldPlacement w = o.World();
        const float width = size.x * w.scale.x;
        const float height = size.y * w.scale.y;
        const engine::Vec2 pivot = o.transform.pivot;
        return SDL_FRect{w.origin.x - pivot.x * width, kHeight - (w.origin.y + (1 - pivot.y) * height), width,
                         height};
    };
    for (engine::GameObject* root : e->Roots()) {
        // The order of this visit becomes the drawing order, so later copies cover earlier ones.
        root->ForEach([&](engine::GameObject& o) {
            if (const auto* image = o.GetComponent<engine::Image>()) {
                const platform_sdl::SpriteTexture* sprite = textures.Sprite(image->sprite);
                // An image without a loaded sprite still costs a draw: the rounded rectangle takes
                // its place.
                if (sprite == nullptr) {
                    sprite = &textures.RoundedRect();
                }
                const SDL_FRect dst = screenRect(o, o.RectSize());
                // Components from 0 to 1 become bytes, cut off rather than rounded: 0.5 gives 127.
                const SDL_Color c{
                    static_cast<Uint8>(image->color.r * 255), static_cast<Uint8>(image->color.g * 255),
                    static_cast<Uint8>(image->color.b * 255), static_cast<Uint8>(image->color.a * 255)};
                const int b = sprite->border;
                if (b == 0) {
                    copies.push_back({sprite->texture, {0, 0, sprite->width, sprite->height}, dst, c});
                } else {  // nine pieces, as the renderer draws a bordered picture
                    // The border's width on screen depends on the sprite's pixels and the object's
                    // scale, not on the size of the rectangle, so the corners keep their shape
                    // while the middle stretches.
                    const float bd = static_cast<float>(b) * platform_sdl::Renderer::kUnitsPerSpritePixel *
                                     o.World().scale.x;
                    // Four cuts bound three columns or rows. A border of 10 in a sprite 64 wide
                    // cuts at 0, 10, 54 and 64, giving columns of 10, 44 and 10.
                    const int sx[4] = {0, b, sprite->width - b, sprite->width};
                    const int sy[4] = {0, b, sprite->height - b, sprite->height};
                    // The same cuts on screen: x = 100, w = 300 and bd = 20 give 100, 120, 380 and
                    // 400, so only the middle column takes up the extra width.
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
            // Without an opened font library the labels are left out and the pictures are still
            // measured.
            if (const auto* text = o.GetComponent<engine::Text>(); text != nullptr && fonts) {
                const float px = static_cast<float>(text->fontSize) * o.World().scale.y;
                for (const engine::TextRun& run : text->Runs()) {
                    if (const auto* t = textures.Text(*fonts, run.text, static_cast<int>(px), run.bold)) {
                        const SDL_FRect area = screenRect(o, o.RectSize());
                        // Each run goes to the rectangle's top left corner at its rendered size,
                        // without stretching or alignment. White leaves the texture's own colours
                        // as they are.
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
                    // A particle's position is its centre, hence the half size taken off both
                    // ways: at (500, 1000) with s = 20 the square starts at x = 490 and y = 1920 -
                    // 1000 - 10 = 910.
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
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 24, 22, 30, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) {
            // Tint and alpha are state of the texture, and several copies can share one, so both
            // are set again before each copy.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
        }
        // SDL may queue draw calls; flushing makes the pixels get written within the iteration
        // that is being timed.
        SDL_RenderFlush(sdl);
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.counters["copies"] = static_cast<double>(copies.size());
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainSdlLimit)->Unit(benchmark::kMillisecond);

/// From nothing to the first drawn frame: engine, scene, font lookup, textures, draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    // Engine and capture are local to the iteration, so nothing stays warm in them for the next
    // one, and their destruction is timed too.
    for (auto _ : state) {
        auto e = BusyEngine();
        platform_sdl::OffscreenCapture capture(*e);
        benchmark::DoNotOptimize(capture.Render());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Both names must match the registered benchmarks exactly. When a filter leaves one out, the
    // pair gets no ratio line.
    return bench::RunWithRatios(argc, argv, {{"BM_Renderer", "BM_PlainSdlLimit", 0.4}});
}
