#include "platform/sdl/WindowFrames.h"

#include <algorithm>
#include <limits>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlAudio.h"

namespace platform_sdl {

namespace {

constexpr int kMaxStepsPerDraw = 4;  // after a stall, catch up this far and drop the rest
// Steps after the window last changed its size when the memory its old size used goes back to
// the system: once texts and font sizes not drawn since have been let go.
constexpr std::int64_t kGiveBackSteps =
    std::max(FontLibrary::kFramesKept, TextureCache::kTextFramesKept) + 30;

/// Whether presents wait for the display: what the renderer was granted, not what was asked.
bool PresentsArePaced(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

WindowFrames::WindowFrames(engine::Engine& engine, SDL_Window* window, SDL_Renderer* sdl,
                           std::shared_ptr<FontLibrary> fonts, SdlAudio* sound, long long maxFrames)
    : engine_(engine),
      window_(window),
      sdl_(sdl),
      sound_(sound),
      renderer_(std::make_unique<Renderer>(sdl, engine, std::move(fonts))),
      input_(engine),
      maxFrames_(maxFrames),
      paced_(PresentsArePaced(sdl)),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_(SDL_GetPerformanceCounter()),
      pending_(engine::Time::kFrameSeconds) {  // the first frame runs at once
    // A screen where little moves then costs little more than one copy of a window-sized picture;
    // drawn in software, a copy costs as much as drawing, and the frame is drawn straight.
    SDL_RendererInfo info{};
    renderer_->KeepPicture(SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0);
    UpdateSizes();
}

std::pair<int, int> WindowFrames::UpdateSizes() {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    if (std::pair{ow, oh} != outputSize_) {
        outputSize_ = {ow, oh};
        giveBackAt_ = steps_ + kGiveBackSteps;
    }
    input_.SetSizes(ww, wh, ow, oh);
    engine_.input().SetScreenSize({static_cast<float>(ow), static_cast<float>(oh)});
    return {ow, oh};
}

WindowFrames::Outcome WindowFrames::Tick() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input_.Handle(event);
        stale_ = stale_ || event.type == SDL_WINDOWEVENT;  // shown, exposed, resized
    }
    if (sound_ != nullptr) {
        sound_->Update();
    }
    if (input_.minimised()) {
        return Outcome::Minimised;
    }
    const double step = engine::Time::kFrameSeconds;
    const Uint64 now = SDL_GetPerformanceCounter();
    pending_ += static_cast<double>(now - last_) / frequency_;
    last_ = now;
    int steps = 0;
    while (pending_ >= step && steps < kMaxStepsPerDraw && !engine_.quitRequested()) {
        UpdateSizes();
        if (beforeStep_) {
            beforeStep_();
        }
        engine_.RunFrame();
        pending_ -= step;
        ++steps;
        if (++steps_ == maxFrames_) {
            engine_.RequestQuit();
        }
    }
    pending_ = std::min(pending_, step);
    if (steps > 0 && steps_ >= giveBackAt_) {
        GiveBackMemory();
        giveBackAt_ = std::numeric_limits<long long>::max();
    }
    if (steps == 0 && !stale_) {
        return Outcome::Ran;
    }
    // Only a new step or a changed window can make a new picture, and a picture like the one
    // on show is not drawn again.
    const auto [ow, oh] = UpdateSizes();
    // Small and slow changes may wait a step once a frame was drawn at the step before.
    const bool mayWait = !stale_ && steps == 1 && drewLastStep_;
    const bool presented = renderer_->Draw(ow, oh, !stale_, mayWait);
    drewLastStep_ = presented;
    stale_ = false;
    if (!presented) {
        return Outcome::Ran;
    }
    SDL_RenderPresent(sdl_);
    if (draws_++ == 0) {
        engine_.log().Info("Window: first frame presented");
    }
    return paced_ ? Outcome::Paced : Outcome::Ran;
}

void WindowFrames::GiveBackMemory() {
#if defined(__GLIBC__)
    // The pictures, texts and font sizes of the old shape were let go by now; the allocator keeps
    // such memory for the process unless told.
    malloc_trim(0);
#endif
}

double WindowFrames::MillisToNextStep() const {
    return (engine::Time::kFrameSeconds - pending_) * 1000.0;
}

void WindowFrames::Resume() {
    last_ = SDL_GetPerformanceCounter();
}

}  // namespace platform_sdl
