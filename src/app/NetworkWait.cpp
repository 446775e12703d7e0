/*
 * Makes each frame wait for outstanding requests until a budget shared by the whole run is used
 * up.
 */
#include "app/NetworkWait.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace app {

void NetworkWait::BeforeFrame(engine::Engine& engine) {
    engine::HttpClient& http = engine.http();
    http.OpenAnswers();
    if (!spent_) {
        const auto start = std::chrono::steady_clock::now();
        const bool idle = http.WaitIdle(left_);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // With 5000 ms left, a wait of 120 ms is charged 100 and leaves 4900; one of 15 ms is
        // free.
        if (waited > kPromptAnswer) {
            left_ -= waited - kPromptAnswer;
        }
        // Once set, this stays set, so the warning appears once and later frames skip the wait.
        if (!idle || left_ <= std::chrono::milliseconds::zero()) {
            spent_ = true;
            engine.log().Warning(
                "Headless run: the network answers too slowly; frames no longer wait for it, so its answers "
                "may come at other frames than on a fast network");
        }
    }
    // What comes while the frame runs waits for the next opening.
    http.CloseAnswers();
}

}  // namespace app
