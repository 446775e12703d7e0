/*
 * Installs a check at the end of every frame that collects the failures of both game modes and
 * logs those that the previous frame did not have.
 */
#include "app/Invariants.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classic/ClassicInvariants.h"
#include "core/playloop/ShooterInvariants.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace app {

void CheckInvariantsEveryFrame(engine::Engine& engine) {
    // The list is shared state that outlives this call: the check keeps its own handle to it from
    // frame to frame.
    auto broken = std::make_shared<std::vector<std::string>>();  // at the end of the last frame
    engine.SetFrameEndCheck([&engine, broken] {
        std::vector<std::string> now = core::ShooterInvariantFailures(engine);
        const std::vector<std::string> classic = classic::ClassicInvariantFailures(engine);
        now.insert(now.end(), classic.begin(), classic.end());
        for (const std::string& failure : now) {
            // Failures are compared by their whole text, so one whose wording changes between
            // frames is logged again.
            if (std::find(broken->begin(), broken->end(), failure) == broken->end()) {
                engine.log().Error("Invariant broken after frame " +
                                   std::to_string(engine.time().frameCount) + ": " + failure);
            }
        }
        *broken = std::move(now);
    });
}

}  // namespace app
