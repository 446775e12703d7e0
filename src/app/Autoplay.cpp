/*
 * Puts two differently built players behind the one AutoPlayer interface. The classic player is
 * driven by Step and returns its report directly, while the shooter's reports arrive through a
 * callback and wait in a queue. Either way a call to Step yields at most one line.
 */
#include "app/Autoplay.h"

#include <deque>

#include "app/SceneCatalogue.h"
#include "classic/Autoplay.h"
#include "classic/ClassicScene.h"
#include "ui/autoplay/ShooterAutoplay.h"

namespace app {

namespace {
class ClassicPlayer final : public AutoPlayer {
public:
    [[nodiscard]] const char* StartScene() const override { return classic::kSceneName; }
    std::optional<std::string> Step(engine::Engine& engine) override {
        if (auto report = player_.Step(engine)) {
            return foundation::ToJsonLine(*report);
        }
        return std::nullopt;
    }

private:
    classic::ClassicAutoplay player_;
};

// The shooter's player lives in the scene as a component; its reports are queued here.
class ShooterPlayer final : public AutoPlayer {
public:
    explicit ShooterPlayer(int games) : games_(games) {}
    [[nodiscard]] const char* StartScene() const override { return kFirstScene; }
    std::optional<std::string> Step(engine::Engine& engine) override {
        // Starting waits for the first Step, the first call that supplies an engine, and the flag
        // keeps later calls from starting it again.
        if (!started_) {
            started_ = true;
            // The callback holds this, so the ShooterPlayer must live as long as reports can
            // arrive.
            ui::StartAutoplay(engine, games_,
                              [this](const foundation::GameReport& game) {
                                  lines_.push_back(foundation::ToJsonLine(game));
                              },
                              {});
        }
        if (lines_.empty()) {
            return std::nullopt;
        }
        // The text is moved out before pop_front destroys the element. Two games reported in the
        // same frame come out on two successive calls.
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

std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& mode, int games) {
    if (mode == "classic") {
        // The number of games is not passed on here; only the shooter player receives it.
        return std::make_unique<ClassicPlayer>();
    }
    if (mode == "shooter") {
        return std::make_unique<ShooterPlayer>(games);
    }
    return nullptr;
}

}  // namespace app
