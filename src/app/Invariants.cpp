/*
 * Registers a frame-end callback that gathers the failure texts of every mode and logs those that
 * were not in the previous frame's list.
 */
#include "app/Invariants.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/GameModes.h"

namespace app {

void CheckInvariantsEveryFrame(engine::Engine& engine, const foundation::GameModes& modes) {
    // The callback outlives this function, so it shares ownership of the list; engine and modes
    // are only referenced and must live as long as the check is set.
    auto broken = std::make_shared<std::vector<std::string>>();  // at the end of the last frame
    engine.SetFrameEndCheck([&engine, &modes, broken] {
        std::vector<std::string> now;
        for (const foundation::GameModeRecord& mode : modes.All()) {
            const std::vector<std::string> failures = mode.invariantFailures(engine);
            now.insert(now.end(), failures.begin(), failures.end());
        }
        for (const std::string& failure : now) {
            // Failures are compared by their whole text, so a message whose wording changes
            // between frames counts as new.
            if (std::find(broken->begin(), broken->end(), failure) == broken->end()) {
                engine.log().Error("Invariant broken after frame " +
                                   std::to_string(engine.time().frameCount) + ": " + failure);
            }
        }
        *broken = std::move(now);
    });
}

}  // namespace app
