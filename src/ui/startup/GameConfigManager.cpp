/*
 * Runs the start-up from the covered screen to a configured game. Awake builds the cover, and
 * Start raises it and hands the loader callbacks that lead back here. OnConfigLoaded is the
 * centre: it sets the mode buttons, then either uncovers the home screen or leaves the cover for
 * the classic scene to remove, and goes on to red packets, banner, tip condition and adverts. If
 * no loader can be made, Start calls it directly with the running configuration. The start time
 * and the red-packet flag are the state shared between these steps.
 */
#include "ui/startup/GameConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "ads/AdManager.h"
#include "ads/ReenterAd.h"
#include "classic/ClassicMode.h"
#include "classic/ClassicScene.h"
#include "config/AppConfig.h"
#include "config/ConfigManager.h"
#include "config/Deployment.h"
#include "config/EvalUtils.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "config/TipState.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "redpacket/RedListener.h"
#include "redpacket/RedPacketManager.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/UmengDataTracker.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/GlobalInstanceManager.h"
#include "ui/lang/Lang.h"
#include "ui/scene/ShellScreens.h"
#include "ui/startup/StartCover.h"

namespace ui {

namespace {

using config::GameConfig;
using Loader = config::ConfigManager<GameConfig>;

// Above the red-packet layer, below the adverts (a splash shows over the cover).
constexpr int kCoverSortingOrder = 200;
// The same reference size the shell's screens are laid out for, so the cover scales as they do.
constexpr engine::Vec2 kReference{1080, 1920};

// Preferences the tip condition reads (the advert counts are the ad manager's).
constexpr const char* kOpenLevelKey = "OpenLevel";
constexpr const char* kTipUidKey = "tipUid";
constexpr const char* kTipShowedKey = "tipShowed";

/// The flow controller of the running scene "main"; none in another scene.
GameManager* RunningFlow(engine::Engine& engine) {
    // The result is null without an active scene, in a scene of another name, or when the scene
    // holds no flow controller; callers must test it.
    const engine::Scene* scene = engine.activeScene();
    if (scene == nullptr || scene->name() != core::kShooterSceneName) {
        return nullptr;
    }
    return scene->FindSingleton<GameManager>();
}

// A missing button is skipped, and so is a button without a caption text. The text is written only
// when it differs from the one shown.
void ShowModeButton(engine::GameObject* button, bool shown, const std::string& caption) {
    if (button == nullptr) {
        return;
    }
    button->SetActive(shown);
    if (engine::Text* text = scene::CaptionOf(*button); text != nullptr && text->text != caption) {
        text->text = caption;
    }
}

/// The caption of a mode button. The configuration's captions are written for Chinese players;
/// in another language a caption the document left at its built-in text is the language file's
/// (key), and one the document sets itself is shown as written.
std::string ModeCaption(engine::Engine& engine, const GameConfig& config,
                        const foundation::HomeControl& home) {
    // The test compares wording, not origin: a document that spells out exactly the built-in text
    // counts as having left it alone, and outside "cn" the player sees the language file's entry
    // for captionKey.
    const std::string configured = config.GameButtonText(home.configEntry);
    const Lang& lang = Lang::Instance(engine);
    if (lang.Language() == "cn" || configured != GameConfig::DefaultButtonText(home.configEntry)) {
        return configured;
    }
    return lang.translate(home.captionKey);
}

}  // namespace

// Looks the instance up without making one, so the result may be null.
GameConfigManager* GameConfigManager::Running(engine::Engine& engine) {
    return Registered(engine);
}

// --- start ------------------------------------------------------------------------------

void GameConfigManager::Awake() {
    // The base goes first, and a duplicate leaves right after it, before it adds a listener, a
    // canvas or a second cover to its object.
    PersistentSingleton::Awake();
    if (isDuplicate()) {
        return;
    }
    // Added to this object so that it lasts as long as the manager; SetUpRedPackets hands it over
    // later.
    redListener_ = &gameObject().AddComponent<redpacket::RedListener>();
    // The cover is this object's own layer, drawn over the screens of every scene.
    gameObject().AddComponent<engine::Canvas>().sortingOrder = kCoverSortingOrder;
    auto& scaler = gameObject().AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;  // the whole cover on every screen shape
    // The cover is built once here and afterwards only switched on and off through mask.
    mask = &scene::BuildStartCover(engine::UiKit(engine()), gameObject()).gameObject();
    ShowMask(false);  // until the start
}

void GameConfigManager::Start() {
    if (isDuplicate()) {
        return;
    }
    engine::Engine& e = engine();
    // The cover goes up before any other work of the start, so the home screen is not seen with
    // unconfigured buttons.
    ShowMask(true);
    GlobalInstanceManager::Make(e).Do();  // made now that the scene's tagged objects exist
    if (ads::AdManager* ads = ads::AdManager::Instance(e)) {
        ads->PreProcess();
    }
    const auto appConfig = config::AppConfig::Instance(e);
    const std::string lang = config::AppConfig::lang();
    if (auto* analytics = tracking::DataTrackingManager::Instance(e)) {
        analytics->Init(appConfig, lang);
    }
    // Set before the loader starts, because the loaded and failed events both report the time
    // since this moment through ElapsedSeconds.
    startLoadConfigTime = e.time().time;
    tracking::DataTrackingManager::trackEvent(e, "LoadConfig_Start");

    if (Loader* loader = Loader::Make(e)) {
        // The callbacks hold a weak reference and test it, since the loader may call back after
        // this object is gone; capturing a bare this would then dangle.
        const engine::Ref<GameConfigManager> self = this;
        loader->Init(
            gameObject(), appConfig->GetLocalizedConfig(lang).configURL,
            [self](const Record& config) {
                if (self) {
                    self->OnConfigLoaded(config);
                }
            },
            [self] {
                if (self) {
                    self->OnConfigFailed();
                }
            },
            nullptr,
            [self](const Record& config) {
                if (self) {
                    self->OnRemoteConfigLoaded(config);
                }
            });
    } else {
        e.log().Error(
            "GameConfigManager.Start: the configuration loader could not be made; the game "
            "starts on the configuration it has");
        // Takes the same path as a loaded configuration, so the buttons, the cover and the adverts
        // are still dealt with.
        OnConfigLoaded(config::RunningConfig(e));
    }

    // Without a key the start ends here. This must stay the last step, as anything added below
    // would be skipped along with the tracker.
    if (appConfig->umengKey.empty()) {
        e.log().Info("没有友盟");
        return;
    }
    if (auto* analytics = tracking::DataTrackingManager::Instance(e)) {
        analytics->RegisterTracker(std::make_shared<tracking::UmengDataTracker>(e, appConfig->umengKey));
    }
}

void GameConfigManager::onEnterReal2048() {
    // Ends the wait begun when AutoEnterClassic returned true and OnConfigLoaded left the cover
    // up.
    ShowMask(false);
}

void GameConfigManager::ShowMask(bool shown) {
    if (engine::GameObject* cover = mask.Get()) {
        cover->SetActive(shown);
    }
}

// --- mode buttons -------------------------------------------------------------------------

void GameConfigManager::showBtn(engine::Engine& engine, Record config) {
    // Outside the scene "main" there are no mode buttons to set, so the call does nothing there.
    GameManager* flow = RunningFlow(engine);
    if (flow == nullptr) {
        return;
    }
    if (!config) {
        config = config::RunningConfig(engine);
    }
    for (const GameManager::ModeButton& control : flow->modeButtons) {
        // Dereferenced unchecked: a mode listed in modeButtons must have a home entry.
        const foundation::HomeControl& home = *control.mode->home;
        // Both conditions must hold: a mode the configuration offers stays hidden if the engine
        // has no scene for it.
        ShowModeButton(control.button.Get(),
                       config->IsGameShown(home.configEntry) && engine.HasScene(control.mode->scene),
                       ModeCaption(engine, *config, home));
    }
}

// --- the configuration in place -------------------------------------------------------------

void GameConfigManager::OnConfigLoaded(const Record& config) {
    // A null record changes nothing, the cover included.
    if (!config) {
        return;
    }
    // The buttons are set before the cover can go, so the player does not see them change. From
    // here the order is buttons, cover, red packets, banner, and last the events and adverts.
    showBtn(engine(), config);
    if (!AutoEnterClassic(*config)) {
        ShowMask(false);
    }
    SetUpRedPackets(*config);
    if (ads::AdManager* ads = ads::AdManager::Instance(engine())) {
        ads->showBannerAd();
    }
    ParseGameConfig(config);
}

void GameConfigManager::OnConfigFailed() {
    // Only reports the failure and the seconds waited; buttons and cover are left to
    // OnConfigLoaded.
    tracking::DataTrackingManager::trackEvent(engine(), "LoadConfigFailed",
                                              tracking::EventParameters{{"time", ElapsedSeconds()}});
}

bool GameConfigManager::AutoEnterClassic(const GameConfig& config) {
    GameManager* flow = RunningFlow(engine());
    // The result tells OnConfigLoaded who removes the cover: false means it does so at once, true
    // means the classic scene will.
    if (!config.autoEnter || flow == nullptr) {
        return false;  // not asked, or the game is not on its home screen (already in the classic mode)
    }
    // The same two conditions that decide whether showBtn shows a mode button.
    if (!config.IsGameShown(classic::kShowGameEntry) || !engine().HasScene(classic::kSceneName)) {
        // Choosing the classic mode would open nothing and leave the cover up for good.
        engine().log().Warning(
            "GameConfigManager: autoEnter asks for the classic mode, which the configuration does not "
            "offer; the home screen is shown");
        return false;
    }
    flow->ChooseGame(
        static_cast<int>(classic::kShowGameEntry));  // the classic scene's start takes the cover away
    return true;
}

// --- red packets ------------------------------------------------------------------------------

void GameConfigManager::SetUpRedPackets(const GameConfig& config) {
    // Red packets are set up at most once per instance, however often a configuration is put in
    // place.
    if (!config.openCashRed || redPacketInitialized) {
        return;
    }
    // Set before the checks below, so an attempt that stops at one of them is not repeated either.
    redPacketInitialized = true;
    redpacket::RedPacketManager* manager = redpacket::RedPacketManager::Instance(engine());
    if (manager == nullptr) {
        return;  // logged by its singleton
    }
    if (config.Urls.empty()) {
        engine().log().Error(
            "GameConfigManager: the configuration names no cash server group; red packets "
            "stay off");
        return;
    }
    manager->isOpenLog = true;
    // The empty list was turned away above, so the group count is at least 1, as the draw needs.
    const int group = ServerGroup(static_cast<int>(config.Urls.size()));
    manager->SetMaxCashLimit(kMaxCashLimit);
    manager->fakerPackName = config::AppConfig::Instance(engine())->GetFakeOrRealApplicationID();
    // The packaged copy's servers are on the player's server; a served document may name others.
    const Loader* loader = Loader::Registered(engine());
    // Without a loader, or while its remoteLoaded is false, the addresses go through Packaged;
    // otherwise through Served.
    const config::Deployment& deployment = config::Deployment::Get(engine());
    const std::vector<std::string>& urls = config.Urls[static_cast<std::size_t>(group)].urls;
    manager->Init(
        loader != nullptr && loader->remoteLoaded ? deployment.Served(urls) : deployment.Packaged(urls),
        redListener_.Get(), config.successRedPacketInterval, config.failedRedPacketInterval);
    // Shown only after Init has given the manager its servers, listener and intervals.
    manager->Show();
}

int GameConfigManager::ServerGroup(int groups) {
    engine::Preferences& prefs = engine().prefs();
    // -1 stands for no group drawn yet. A kept index is valid from 0 to groups - 1: with 3 groups,
    // a kept 2 is used again, while a kept 3 is reported and replaced by a new draw.
    int index = prefs.GetInt(UrlsKey, -1);
    if (index >= groups || index < -1) {
        // The configuration's list became shorter: the kept group is gone.
        engine().log().Warning("GameConfigManager: the kept cash server group " + std::to_string(index) +
                               " is not one of the " + std::to_string(groups) +
                               " configured; another is drawn");
        index = -1;
    }
    if (index == -1) {
        // The draw must stay below groups, because the caller indexes Urls with it. It is stored
        // and committed at once, so the next run finds the same group.
        index = engine().random().Range(0, groups);
        prefs.SetInt(UrlsKey, index);
        engine().log().Debug("当前urls的长度为" + std::to_string(groups));
        prefs.Commit();
    }
    engine().log().Debug("当前urlsIndex为：" + std::to_string(index));
    return index;
}

// --- finishing ------------------------------------------------------------------------------

void GameConfigManager::ParseGameConfig(const Record& config) {
    tracking::DataTrackingManager::trackEvent(engine(), "LoadConfig_Success",
                                              tracking::EventParameters{{"time", ElapsedSeconds()}});
    // An empty condition means there is no rule, and the evaluator is not called.
    if (!config->tipCondition.empty()) {
        EvaluateTipCondition(*config);
    }
    if (config->enableReenterAd) {
        (void)ads::ReenterAd::Make(engine());
    }
    // Comes after the tip condition, whose errors are caught in EvaluateTipCondition so that this
    // step is still reached.
    if (ads::AdManager* ads = ads::AdManager::Instance(engine())) {
        ads->InitAd(config->adConfigs, config);
    }
}

void GameConfigManager::EvaluateTipCondition(const GameConfig& config) {
    const engine::Preferences& prefs = engine().prefs();
    // The defaults describe a fresh installation: level 1, no adverts shown, no tip shown. The
    // last value is a count turned into a flag: 0 gives false, 2 gives true.
    const config::TipState state{prefs.GetInt(kOpenLevelKey, 1), prefs.GetInt(kTipUidKey, 0),
                                 prefs.GetInt(ads::AdManager::kInterstitialShowCount, 0),
                                 prefs.GetInt(ads::AdManager::kRewardShowCount, 0),
                                 prefs.GetInt(kTipShowedKey, 0) > 0};
    try {
        (void)config::EvalUtils::EvalExpression(config.tipCondition, state.Values(), engine().log(),
                                                engine().random());
    } catch (const std::exception& e) {
        // A bad remote rule costs the rule only: the rest of the set-up goes on.
        engine().log().Error(std::string("GameConfigManager.ParseGameConfig: the tip condition cannot be "
                                         "evaluated: ") +
                             e.what());
    }
}

std::string GameConfigManager::ElapsedSeconds() const {
    // Clamped at zero, so the events do not carry a negative time; the cast then drops the
    // fraction, and 3.9 seconds is sent as "3".
    const double elapsed = std::max(0.0, engine().time().time - startLoadConfigTime);
    return std::to_string(static_cast<long long>(elapsed));
}

}  // namespace ui
