#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/WindowCapture.h"
#include "platform/sdl/WindowFrames.h"

namespace platform_sdl {

namespace {

constexpr double kPreloadSeconds = 0.004;  // loading pictures ahead, at most this much a frame
constexpr long long kPreloadLookFrames = 150;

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
    if (auto icon = engine.resources().FindFile("UI/icon", {".png"})) {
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
        WindowFrames frames(engine, window, sdl, fonts.get(), sound, options.maxFrames);
        frames.SetBeforeStep(options.beforeFrame);
        // While the window runs, the game's captures are drawn by the window's renderer.
        WindowCapture capture(engine, frames.renderer());
        engine::ScreenCapture* const offscreen = engine.screenCapture();
        engine.SetScreenCapture(&capture);
        bool preloading = true;
        long long lastLook = 0;
        while (!engine.quitRequested()) {
            const WindowFrames::Outcome outcome = frames.Tick();
            if (outcome == WindowFrames::Outcome::Minimised) {
                SDL_WaitEventTimeout(nullptr, 200);
                frames.Resume();
                continue;
            }
            capture.Advance();  // a capture under way gets its piece once the frame is shown
            if (outcome == WindowFrames::Outcome::Paced) {
                continue;  // the present waited for the display
            }
            // Time to spare goes to the pictures of what is not shown yet: a few a frame while
            // any are left, then a look every few seconds for the ones a new scene brings.
            const double spare = frames.MillisToNextStep() / 2000.0;
            const long long frame = engine.time().frameCount;
            if (spare > 0 && (preloading || frame - lastLook >= kPreloadLookFrames)) {
                lastLook = frame;
                preloading = frames.renderer().Preload(
                    std::chrono::duration<double>(std::min(spare, kPreloadSeconds)));
            }
            // Until the next step is due, or something happens: never a busy loop.
            const double wait = frames.MillisToNextStep();
            if (wait >= 1.0 && !engine.quitRequested()) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
            }
        }
        engine.log().Info("Window: " + std::to_string(frames.steps()) + " steps, " +
                          std::to_string(frames.draws()) + " frames drawn" +
                          (frames.paced() ? " (presents paced by the display)" : ""));
        engine.Quit();
        engine.SetScreenCapture(offscreen);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    stopVideo();
    return 0;
}

}  // namespace platform_sdl
