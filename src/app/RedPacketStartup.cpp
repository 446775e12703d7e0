/*
 * Brings up the red-packet manager when the configuration opens it and it is not yet initialised.
 * StartRedPackets picks one of the configured server groups through ServerGroup, gives the manager
 * its settings, then calls Init and Show in that order. The group index is kept in the
 * preferences, so later runs use the same group for as long as the configured list still contains
 * it.
 */
#include "app/RedPacketStartup.h"

#include <string>

#include "config/AppConfig.h"
#include "config/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/util/Random.h"
#include "redpacket/RedPacketManager.h"

namespace app {

namespace {

constexpr int kWithdrawalThreshold = 100;

/// The installation's server group: drawn once and kept. A kept index that the configuration no
/// longer has (its list became shorter) is drawn again.
int ServerGroup(engine::Engine& engine, int groups) {
    engine::Preferences& prefs = engine.prefs();
    int index = prefs.GetInt(kUrlsKey, -1);
    // With 3 groups, a kept 0, 1 or 2 passes, while 3 or -5 is logged and reset. -1 passes without
    // a warning because it is the default for nothing kept yet.
    if (index >= groups || index < -1) {
        engine.log().Warning("The kept cash server group " + std::to_string(index) + " is not one of the " +
                             std::to_string(groups) + " configured; another is drawn");
        index = -1;
    }
    if (index == -1) {
        // Needs at least one group; the caller returns before this when the list is empty.
        index = engine.random().Range(0, groups);
        prefs.SetInt(kUrlsKey, index);
        engine.log().Info("当前urls的长度为" + std::to_string(groups));
        prefs.Commit();
    }
    engine.log().Info("当前urlsIndex为：" + std::to_string(index));
    return index;
}

}  // namespace

void StartRedPackets(engine::Engine& engine, const config::GameConfig& config,
                     redpacket::RedPacketListener& listener) {
    redpacket::RedPacketManager* manager = redpacket::RedPacketManager::Instance(engine);
    // An already set isInit ends the call here, so calling again neither draws a group nor
    // initialises twice.
    if (!config.openCashRed || manager == nullptr || manager->isInit) {
        return;
    }
    if (config.Urls.empty()) {
        engine.log().Error("The configuration names no cash server group: red packets stay off");
        return;
    }
    manager->isOpenLog = true;
    const int group = ServerGroup(engine, static_cast<int>(config.Urls.size()));
    manager->SetMaxCashLimit(kWithdrawalThreshold);
    manager->fakerPackName = config::AppConfig::Instance(engine)->GetFakeOrRealApplicationID();
    manager->Init(config.Urls[static_cast<std::size_t>(group)].urls, &listener,
                  config.successRedPacketInterval, config.failedRedPacketInterval);
    manager->Show();
}

}  // namespace app
