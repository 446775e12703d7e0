/*
 * Opens the window, the sound and the renderer in a browser page and leaves the loop to the
 * browser's animation frames. RunInPage builds one PageState and gives its address to the
 * callbacks: RunFrames ticks the game while the page is shown, and the visibility, pagehide and
 * pageshow events meet in SetHidden, which pauses or resumes it. Hiding the page and committing
 * the preferences both start a copy of the saved files to the browser's storage. PageParameter and
 * PageServer read the page's own address and need none of this state.
 */
#include "platform/web/Page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/WindowFrames.h"
#include "platform/web/BrowserStorage.h"

namespace platform_web {

namespace {

/// Everything the page's frames use, for the life of the page.
struct PageState {
    std::unique_ptr<engine::Engine> engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform_sdl::WindowFrames> frames;
    bool hidden = false;
};

void RunFrames(void* state) {
    auto& page = *static_cast<PageState*>(state);
    if (!page.hidden) {
        (void)page.frames->Tick();
    }
}

void SetHidden(PageState& page, bool hidden) {
    // Leaving a page can raise both visibilitychange and pagehide; the second one stops here, so
    // the game is paused and the storage copied once.
    if (hidden == page.hidden) {
        return;
    }
    page.hidden = hidden;
    page.engine->NotifyPause(hidden);  // pausing commits the preferences
    if (hidden) {
        // Comes after the pause, so the preferences it commits are part of the copy.
        FlushStorage();
    } else {
        page.frames->Resume();  // time away is not caught up with
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* state) {
    SetHidden(*static_cast<PageState*>(state), event->hidden != 0);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, twofold_on_page_hide, (void* state), {
    // The last chance before the page goes (closed, reloaded, or kept frozen for going back).
    window.addEventListener('pagehide', () => _twofold_page_shown(state, 0));
    window.addEventListener('pageshow', () => _twofold_page_shown(state, document.visibilityState === 'visible'));
});

// The text returned is allocated on the C heap and the caller frees it; null means that the
// parameter is absent.
EM_JS(char*, twofold_page_parameter, (const char* name), {
    const value = new URLSearchParams(self.location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});
EM_JS(char*, twofold_page_origin, (), { return allocateUTF8(self.location.origin); });
// clang-format on

SDL_Renderer* MakeRenderer(SDL_Window* window, engine::Log& log) {
    // WebGL where the browser has it; the canvas's 2D drawing otherwise.
    if (SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        return sdl;
    }
    log.Warning(std::string("Window: no WebGL (") + SDL_GetError() + "); the page draws without it");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// A parameter that is there without a value, as in "?name=", gives an empty string and not
// nullopt.
std::optional<std::string> PageParameter(const char* name) {
    char* text = twofold_page_parameter(name);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string value = text;
    std::free(text);
    return value;
}

std::string PageServer() {
    if (auto named = PageParameter("server")) {
        return *named;
    }
    char* text = twofold_page_origin();
    std::string origin = text != nullptr ? text : "";
    // Also reached with null, which free ignores.
    std::free(text);
    return origin;
}

void RunInPage(std::unique_ptr<engine::Engine> engine, const platform_sdl::FontFace& font) {
    // The callbacks keep this raw address, and the main loop call below abandons the stack, so a
    // local variable would not do.
    auto* page = new PageState();  // lives as long as the page
    page->engine = std::move(engine);
    engine::Engine& game = *page->engine;
    // A finger also produces mouse events, but the mouse produces no touch events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        game.log().Error(std::string("Window: cannot start video: ") + SDL_GetError());
        emscripten_force_exit(1);
    }
    platform_sdl::SdlAudio* sound = nullptr;
    if (auto opened = platform_sdl::SdlAudio::Open(game.resources(), game.log())) {
        // The pointer is taken before ownership moves to the engine. It stays null when no sound
        // opens, and the game then runs silent.
        sound = opened.get();
        game.SetAudio(std::move(opened));
    }
    double width = 540;
    double height = 960;
    emscripten_get_element_css_size("#canvas", &width, &height);
    page->window = SDL_CreateWindow("Twofold", 0, 0, static_cast<int>(width), static_cast<int>(height),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Without a window no renderer is tried, so the one check below covers both failures.
    page->sdl = page->window != nullptr ? MakeRenderer(page->window, game.log()) : nullptr;
    if (page->sdl == nullptr) {
        game.log().Error(std::string("Window: cannot draw on the page: ") + SDL_GetError());
        emscripten_force_exit(1);
    }
    page->frames = std::make_unique<platform_sdl::WindowFrames>(
        game, page->window, page->sdl, platform_sdl::FontLibrary::OpenFace(font, game.log()), sound);
    // A commit during play starts a copy too, so progress does not wait for the page to be hidden.
    game.prefs().OnCommitted(FlushStorage);
    emscripten_set_visibilitychange_callback(page, EM_FALSE, OnVisibility);
    twofold_on_page_hide(page);
    // Every animation frame; the window's frames run the logic steps that are due by then.
    emscripten_set_main_loop_arg(RunFrames, page, 0, EM_TRUE);
    std::abort();  // not reached: the main loop leaves this stack behind
}

}  // namespace platform_web

// The script's side of SetHidden: pagehide passes 0, and pageshow passes 1 only if the page is
// really visible, so one restored in a background tab stays paused.
extern "C" EMSCRIPTEN_KEEPALIVE void twofold_page_shown(void* state, int shown) {
    platform_web::SetHidden(*static_cast<platform_web::PageState*>(state), shown == 0);
}
