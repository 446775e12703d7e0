#include "app/NetworkWait.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace app {

void NetworkWait::BeforeFrame(engine::Engine& engine) {
    if (spent_) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool idle = engine.http().WaitIdle(left_);
    left_ -= std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!idle || left_ <= std::chrono::milliseconds::zero()) {
        spent_ = true;
        engine.log().Warning(
            "Headless run: the network answers too slowly; frames no longer wait for it, so its answers may "
            "come at other frames than on a fast network");
    }
}

}  // namespace app
