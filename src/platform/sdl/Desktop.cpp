#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowCapture.h"

namespace platform_sdl {

namespace {

constexpr int kMaxStepsPerDraw = 4;  // after a stall, catch up this far and drop the rest

bool StartVideo(std::string* why) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why != nullptr) {
            *why = SDL_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace

bool HasDisplay(std::string* why) {
    if (!StartVideo(why)) {
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window there is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const bool drawsNowhere = driver == "dummy" || driver == "offscreen" || driver == "evdev";
    const bool any = !drawsNowhere && SDL_GetNumVideoDisplays() > 0;
    if (!any) {
        if (why != nullptr) {
            *why = drawsNowhere ? "no display: only SDL's \"" + driver + "\" video driver is available"
                                : "no display found";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return any;  // with a display, video stays started for the window that follows
}

namespace {

/// Whether presents wait for the display: what the renderer was granted, not what was asked.
bool PresentsArePaced(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

int RunDesktop(engine::Engine& engine, const DesktopOptions& options) {
    std::string why;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !StartVideo(&why)) {
        engine.log().Error("Window: cannot start video: " + why);
        return 1;
    }
    // The sound device opens on its own thread, off the way to the first frame.
    SdlAudio* sound = nullptr;
    if (options.openAudio) {
        auto audio = SdlAudio::OpenInBackground(engine.resources(), engine.log());
        sound = audio.get();
        engine.SetAudio(std::move(audio));
    }
    // Video stops only once the sound device is open: the two start and stop SDL's events.
    const auto stopVideo = [&sound] {
        if (sound != nullptr) {
            sound->FinishOpening();
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    };
    // The font lookup (fontconfig reads its configuration) runs while the window is made.
    std::future<std::shared_ptr<FontLibrary>> fonts = std::async(std::launch::async, [&engine] {
        auto library = FontLibrary::Open(engine.log());
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start must free
        return library;
    });
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 64),
        std::max(options.height, 64), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        engine.log().Error(std::string("Window: cannot open: ") + SDL_GetError());
        stopVideo();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    if (auto icon = engine.resources().FindFile("UI/DAY/2048", {".png"})) {
        std::string problem;
        if (SDL_Surface* picture = LoadPng(*icon, problem)) {
            SDL_SetWindowIcon(window, picture);
            SDL_FreeSurface(picture);
        }
    }
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (sdl == nullptr) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        engine.log().Error(std::string("Window: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        stopVideo();
        return 1;
    }
    {
        auto renderer = std::make_unique<Renderer>(sdl, engine, fonts.get());
        // While the window runs, the game's captures are drawn by the window's renderer.
        WindowCapture capture(engine, *renderer);
        engine::ScreenCapture* const offscreen = engine.screenCapture();
        engine.SetScreenCapture(&capture);
        SdlInput input(engine);
        auto updateSizes = [&] {
            int ww = 0;
            int wh = 0;
            int ow = 0;
            int oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            input.SetSizes(ww, wh, ow, oh);
            engine.input().SetScreenSize({static_cast<float>(ow), static_cast<float>(oh)});
            return std::pair{ow, oh};
        };
        updateSizes();

        const bool paced = PresentsArePaced(sdl);
        const double step = engine::Time::kFrameSeconds;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double pending = step;  // the first frame runs at once
        long long frames = 0;
        long long draws = 0;
        bool stale = true;  // the window shows something other than the last drawn frame
        while (!engine.quitRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                input.Handle(event);
                stale = stale || event.type == SDL_WINDOWEVENT;  // shown, exposed, resized
            }
            if (sound != nullptr) {
                sound->Update();
            }
            if (input.minimised()) {
                SDL_WaitEventTimeout(nullptr, 200);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            pending += static_cast<double>(now - last) / frequency;
            last = now;
            int steps = 0;
            while (pending >= step && steps < kMaxStepsPerDraw && !engine.quitRequested()) {
                updateSizes();
                if (options.beforeFrame) {
                    options.beforeFrame();
                }
                engine.RunFrame();
                pending -= step;
                ++steps;
                if (options.maxFrames > 0 && ++frames >= options.maxFrames) {
                    engine.RequestQuit();
                }
            }
            pending = std::min(pending, step);
            if (steps > 0 || stale) {
                // Only a new step or a changed window can make a new picture, and a picture
                // like the one on show is not drawn again.
                const auto [ow, oh] = updateSizes();
                if (renderer->Draw(ow, oh, !stale)) {
                    SDL_RenderPresent(sdl);
                    if (draws++ == 0) {
                        engine.log().Info("Window: first frame presented");
                    }
                    if (paced) {
                        stale = false;
                        continue;  // the present waited for the display
                    }
                }
                stale = false;
            }
            // Until the next step is due, or something happens: never a busy loop.
            const double wait = (step - pending) * 1000.0;
            if (wait >= 1.0 && !engine.quitRequested()) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
            }
        }
        engine.log().Info("Window: " + std::to_string(frames) + " steps, " + std::to_string(draws) +
                          " frames drawn" + (paced ? " (presents paced by the display)" : ""));
        engine.Quit();
        engine.SetScreenCapture(offscreen);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    stopVideo();
    return 0;
}

}  // namespace platform_sdl
