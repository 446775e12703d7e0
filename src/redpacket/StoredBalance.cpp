/*
 * Read and Write build their key from the id stored at that moment, so RememberPlayer redirects
 * them and moves no money.
 */
#include "redpacket/StoredBalance.h"

#include "engine/prefs/Preferences.h"

namespace redpacket {

float StoredBalance::Read(const engine::Preferences& prefs) {
    return prefs.GetFloat(MoneyKey(prefs.GetString(kPlayerIdKey)), 0);
}

void StoredBalance::Write(engine::Preferences& prefs, float balance) {
    prefs.SetFloat(MoneyKey(prefs.GetString(kPlayerIdKey)), balance);
}

void StoredBalance::RememberPlayer(engine::Preferences& prefs, int playerId) {
    prefs.SetString(kPlayerIdKey, std::to_string(playerId));
}

float StoredBalance::OfPlayer(const engine::Preferences& prefs, int playerId) {
    // A stored id wins over playerId even when they differ; HasKey, not an empty string, decides
    // that none is stored.
    const std::string id =
        prefs.HasKey(kPlayerIdKey) ? prefs.GetString(kPlayerIdKey) : std::to_string(playerId);
    return prefs.GetFloat(MoneyKey(id), 0);
}

}  // namespace redpacket
