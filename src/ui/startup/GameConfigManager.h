#pragma once
// The game's start-up around its configuration. At start it covers the screen, lets the ad
// manager show the splash of the record cached by the last run, starts the analytics, sends
// "LoadConfig_Start" and starts the configuration loader with the address of the device's
// language. Once a configuration is in place (the remote document, or the packaged copy) it
// shows the home screen's mode buttons with their configured captions, enters the classic mode
// or uncovers the home screen, sets up the red packets with the cash server group drawn once
// per installation, asks for the banner, evaluates the tip condition and initialises
// advertising. The configuration arriving later from the remote document changes none of this.
//
// One instance for the run, made at start and kept across scenes (it carries the cover and the
// red-packet listener). Failures of one step are logged and the others still run: a bad remote
// rule neither keeps the cover up nor switches advertising off.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/PersistentSingleton.h"
#include "foundation/UpdatePriority.h"

namespace config {
class GameConfig;
}
namespace redpacket {
class RedListener;
}

namespace ui {

class GameConfigManager final
    : public engine::Cloneable<GameConfigManager, foundation::PersistentSingleton<GameConfigManager>> {
public:
    using Record = std::shared_ptr<const config::GameConfig>;

    static constexpr const char* TypeName() { return "GameConfigManager"; }
    /// Preferences: the index of the cash server group drawn for this installation.
    static constexpr const char* UrlsKey = "UrlsKey";
    /// The withdrawal threshold handed to the red-packet manager, in yuan.
    static constexpr int kMaxCashLimit = 100;

    /// Game time (seconds) at which loading started.
    double startLoadConfigTime = 0;
    bool redPacketInitialized = false;
    /// The cover over the home screen while the configuration loads.
    engine::Ref<engine::GameObject> mask;

    /// The running instance, if the game has made one (never makes one).
    [[nodiscard]] static GameConfigManager* Running(engine::Engine& engine);

    /// The classic mode has started: the cover goes.
    void onEnterReal2048();

    /// The home screen's two mode buttons as the configuration says (none: the configuration in
    /// force): shown by showGame, captioned by showGameBtnText. Only in the scene "main"; it
    /// reads nothing of a manager, so the flow controller calls it whether one runs or not.
    static void showBtn(engine::Engine& engine, Record config);

    // What the loader tells.
    void OnConfigLoaded(const Record& config);
    void OnConfigFailed();
    void OnRemoteConfigLoaded(const Record& /*config*/) {}

protected:
    void Awake() override;
    void Start() override;
    /// Its start comes before any scene's first frame: the cover is up before the home opens.
    [[nodiscard]] int UpdateOrder() const override {
        return foundation::Order(foundation::UpdatePriority::Configuration);
    }

private:
    void ShowMask(bool shown);
    /// Enters the classic mode when the configuration asks for it and the classic scene can
    /// open; false when it does not.
    bool AutoEnterClassic(const config::GameConfig& config);
    void SetUpRedPackets(const config::GameConfig& config);
    /// The installation's cash server group, drawn on first use and kept.
    int ServerGroup(int groups);
    /// The end of the set-up: the success event, the tip condition, advertising.
    void ParseGameConfig(const Record& config);
    void EvaluateTipCondition(const config::GameConfig& config);
    /// Whole seconds since loading started, in decimal.
    [[nodiscard]] std::string ElapsedSeconds() const;

    engine::Ref<redpacket::RedListener> redListener_;
};

}  // namespace ui
