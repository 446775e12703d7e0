/*
 * Describes the shooter as a mode record and adapts its scene-based autoplayer to the step-by-step
 * AutoPlayer interface. Finished games arrive by callback, wait as JSON lines in a queue, and
 * leave through Step.
 */
#include "ui/ShooterMode.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "core/playloop/ShooterInvariants.h"
#include "core/playloop/ShooterStateDump.h"
#include "core/scene/ShooterScene.h"
#include "foundation/GameReport.h"
#include "ui/ShellScene.h"
#include "ui/autoplay/ShooterAutoplay.h"

namespace ui {

namespace {

// The shooter's player lives in the scene as a component; its reports are queued here.
class ShooterPlayer final : public foundation::AutoPlayer {
public:
    explicit ShooterPlayer(int games) : games_(games) {}
    std::optional<std::string> Step(engine::Engine& engine) override {
        // The first Step starts the autoplayer; the flag keeps later steps from adding another.
        if (!started_) {
            started_ = true;
            StartAutoplay(engine, games_,
                          [this](const foundation::GameReport& game) {
                              lines_.push_back(foundation::ToJsonLine(game));
                          },
                          {});
        }
        // No line ready is the usual answer while a game runs. Each call hands out one line,
        // oldest first, so two queued games take two steps.
        if (lines_.empty()) {
            return std::nullopt;
        }
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        return line;
    }

private:
    int games_;
    bool started_ = false;
    std::deque<std::string> lines_;
};

}  // namespace

foundation::GameModeRecord ShooterMode() {
    return {
        .name = "shooter",
        .scene = core::kShooterSceneName,
        .registerScene = RegisterMainScene,
        .makePlayer = [](int games) { return std::make_unique<ShooterPlayer>(games); },
        .invariantFailures = [](engine::Engine& engine) { return core::ShooterInvariantFailures(engine); },
        .dumpState = core::ShooterStateDump,
        .home = foundation::HomeControl{"Play", kShooterShowGameEntry, "PLAY"}};
}

}  // namespace ui
