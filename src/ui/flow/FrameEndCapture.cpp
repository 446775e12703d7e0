/*
 * Starts a routine on the host that waits through NextFrame, requests the picture and then calls
 * the continuation.
 */
#include "ui/flow/FrameEndCapture.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ScreenCapture.h"
#include "engine/routine/Routine.h"

namespace ui {

namespace {

// Path and callback are taken by value, so the coroutine keeps them across the wait.
engine::Routine Capture(engine::Engine& engine, std::filesystem::path fileName, std::function<void()> then) {
    co_await engine::NextFrame();
    engine::ScreenCapture* capture = engine.screenCapture();
    if (capture != nullptr && !engine.dataDir().empty()) {
        (void)capture->CapturePngInBackground(engine.dataDir() / fileName);
    }
    // Runs even when no picture was requested, so the flow goes on.
    if (then) {
        then();
    }
}

}  // namespace

void CaptureAtFrameEnd(engine::Component& host, std::filesystem::path fileName, std::function<void()> then) {
    host.engine().routines().Start(host, Capture(host.engine(), std::move(fileName), std::move(then)));
}

}  // namespace ui
