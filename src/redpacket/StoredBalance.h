#pragma once
// Where the red-packet balance lives between runs: the last login's player id under "PlayerId"
// and the balance under that id followed by "PlayerMoney". Apart from the manager so that the
// keys a player's money is found under are one small thing, read and written the same way.

#include <string>

namespace engine {
class Preferences;
}

namespace redpacket {

class StoredBalance {
public:
    static constexpr const char* kPlayerIdKey = "PlayerId";
    static constexpr const char* kPlayerMoneyKey = "PlayerMoney";

    /// The balance under the stored player id (an empty prefix before the first login).
    [[nodiscard]] static float Read(const engine::Preferences& prefs);
    /// Keeps the balance under the stored player id.
    static void Write(engine::Preferences& prefs, float balance);
    /// The player id of a login answer: balances written from now on are kept under it.
    static void RememberPlayer(engine::Preferences& prefs, int playerId);
    /// The balance under the stored player id, or under playerId when none is stored yet.
    [[nodiscard]] static float OfPlayer(const engine::Preferences& prefs, int playerId);

private:
    [[nodiscard]] static std::string MoneyKey(const std::string& playerId) {
        return playerId + kPlayerMoneyKey;
    }
};

}  // namespace redpacket
