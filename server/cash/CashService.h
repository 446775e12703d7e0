#pragma once
// The cash protocol's decisions: who a player is, when a red packet is granted and how much
// it holds, what opening adds to the balance, and whether a withdrawal is accepted. Every
// operation is one transaction (one exchange with the database) and answers the record the game
// reads, with its exact field names. Only the login creates a player; every other operation names the player
// by the installation id and refuses an unknown one (HttpError 401).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "server/Settings.h"
#include "server/cash/CashRequests.h"
#include "server/store/Store.h"

namespace server {

using Answer = nlohmann::ordered_json;
using MillisClock = std::function<std::int64_t()>;

/// The withdrawal refusals, shown to the player as they are.
namespace tips {
inline constexpr const char* kNoName = "请输入姓名";
inline constexpr const char* kNoAccount = "请输入支付宝账号";
inline constexpr const char* kNoPhone = "请输入手机号";
inline constexpr const char* kBadPhone = "请输入正确的手机号";
inline constexpr const char* kBadAmount = "提现金额不正确";
}  // namespace tips

class CashService {
public:
    CashService(Store& store, GrantPolicy policy, MillisClock nowMillis, std::uint64_t seed);

    /// "login": finds the player by installation id (the body's, else the header's) or
    /// creates one; answers GCLogin.
    [[nodiscard]] Answer Login(const LoginRequest& request, const std::string& headerUdid,
                               const std::string& headerPackage);
    /// "look/ad/v2": a waiting red packet, or a new one when the policy grants it (GCLookAd).
    [[nodiscard]] Answer LookAd(const std::string& udid);
    /// "cash/v2": opens the waiting red packet into the balance (GCCash). Without one, it
    /// answers the last opened packet again and changes nothing, so a resent open whose
    /// first answer was lost shows what the player got.
    [[nodiscard]] Answer Open(const std::string& udid);
    /// "cash/trigger/v2": accepts the withdrawal and records its order, or refuses it with
    /// a TIP (GCCashTrigger). A withdrawal sent again with the idempotency key of an accepted
    /// one (its answer was lost) gets that order's answer again and changes nothing; an empty
    /// key is none.
    [[nodiscard]] Answer Withdraw(const std::string& udid, const CashTriggerRequest& request,
                                  const std::string& idempotencyKey = {});
    /// "cash/record/v2": the last order (GCCashRecord); HttpError 404 while there is none.
    [[nodiscard]] Answer LastWithdrawal(const std::string& udid);
    /// "game/pass/v2": keeps the highest level passed; answers {"maxPassedID"}.
    [[nodiscard]] Answer PassLevel(const std::string& udid, int passedId);
    /// "turntable/trigger/v2": uses one spin when one is left; answers {"surplusTurntableNum"}.
    [[nodiscard]] Answer SpinTurntable(const std::string& udid);

    [[nodiscard]] const GrantPolicy& policy() const { return policy_; }

private:
    /// Runs `work` in one transaction on the player of this installation id, locked and marked
    /// as seen first, and reads the player back after it; throws HttpError 401 for an unknown
    /// installation (having changed nothing).
    PlayerView OnPlayer(const std::string& udid, const std::function<void(Records&)>& work);
    [[nodiscard]] bool DrawGrant();
    [[nodiscard]] Fen DrawAmount();
    [[nodiscard]] std::string NewOrderId();

    Store& store_;
    GrantPolicy policy_;
    MillisClock nowMillis_;
    std::mutex randomMutex_;
    std::mt19937_64 draws_;
    std::mt19937_64 orderIds_;
};

}  // namespace server
