/*
 * Counts presses in a scene and ends a game on the fifth, with an automatic player to make those
 * presses. The record returned at the end ties the parts together: its callbacks register the
 * scene, create the player, check the counts and dump them. They share no pointer to the counter;
 * the player, the check and the dump look the Tally component up in the engine when they run, so
 * they must cope with a scene that has none.
 */
#include "app/tally/TallyMode.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tally {

void Tally::Update() {
    if (!engine().input().primaryPressed()) {
        return;
    }
    // Counting and resetting happen in one step: the fifth press takes taps from 4 to 5 and
    // straight back to 0, so 5 is never left behind.
    if (++taps == kTapsPerGame) {
        taps = 0;
        ++games;
    }
}

namespace {

constexpr const char* kScene = "tally";

// Taps on every other frame; reports each game the scene counted (also in a replay, where its
// own taps are not taken and the recorded ones are).
class TallyPlayer final : public foundation::AutoPlayer {
public:
    std::optional<std::string> Step(engine::Engine& engine) override {
        const engine::Vec2 middle{270, 480};
        // Press and release alternate from call to call, starting with a press, so five taps need
        // five presses with a release between them.
        if (down_) {
            engine.input().PointerUp(middle);
        } else {
            engine.input().PointerDown(middle);
        }
        down_ = !down_;
        const Tally* tally = engine.FindObjectOfType<Tally>();
        // A game is reported once: when games goes from 0 to 1 it differs from reported_, which
        // then catches up.
        if (tally == nullptr || tally->games == reported_) {
            return std::nullopt;
        }
        reported_ = tally->games;
        return nlohmann::json{{"game", reported_},
                              {"mode", "tally"},
                              {"taps", kTapsPerGame},
                              {"frames", engine.time().frameCount}}
            .dump();
    }

private:
    bool down_ = false;
    int reported_ = 0;
};

}  // namespace

foundation::GameModeRecord TallyMode() {
    return {.name = "tally",
            .scene = kScene,
            .registerScene =
                [](engine::Engine& engine, const foundation::GameModes&) {
                    // Registering only stores this builder; the Tally, with both counts at 0,
                    // comes into being when the builder runs.
                    engine.RegisterScene(kScene, [](engine::Engine& e, engine::Scene&) {
                        e.CreateObject("Tally").AddComponent<Tally>();
                    });
                },
            .makePlayer = [](int) { return std::make_unique<TallyPlayer>(); },
            .invariantFailures =
                [](engine::Engine& engine) {
                    const Tally* tally = engine.FindObjectOfType<Tally>();
                    std::vector<std::string> failures;
                    // The valid range is 0 to 4, so 5 is already a failure; a scene without a
                    // Tally has none.
                    if (tally != nullptr && (tally->taps < 0 || tally->taps >= kTapsPerGame)) {
                        failures.push_back("tally: " + std::to_string(tally->taps) + " taps in one game");
                    }
                    return failures;
                },
            .dumpState = [](engine::Engine& engine) -> nlohmann::json {
                const Tally* tally = engine.FindObjectOfType<Tally>();
                if (tally == nullptr) {
                    return nullptr;
                }
                return {{"taps", tally->taps}, {"games", tally->games}};
            },
            .home = std::nullopt};
}

}  // namespace tally
