/*
 * Fills in and sends the cash requests, and later turns queued messages into typed answers. The
 * sending methods return no answer; Read picks the record type by the message's path and ReadAs
 * decodes it. Each decoding also updates the pause shared by all kinds and the set of kinds
 * already logged as unreadable. The withdrawal key lives across calls, until WithdrawalSettled.
 */
#include "redpacket/CashClient.h"

#include <type_traits>

#include "config/AppConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "redpacket/CashRequests.h"
#include "redpacket/DeviceInfo.h"
#include "redpacket/Message.h"
#include "redpacket/NetworkManager.h"

namespace redpacket {

void CashClient::SendLogin(engine::Engine& engine, const DeviceInfo& device,
                           const std::string& gamePackage) const {
    CGLogin login;
    login.device = device.Device;
    login.deviceidfa = device.DeviceIdfa;
    login.appversion = device.AppVersion;
    // The identifier comes from NetworkManager, not from the device record's own DeviceUDID.
    login.deviceudid = NetworkManager::GetUDID(engine);
    login.gamePackage = gamePackage;
    login.realGamePackage = config::AppConfig::Instance(engine)->applicationID;
    login.SendMessage(engine, kTimeoutMs);
}

void CashClient::SendLookAd(engine::Engine& engine) const {
    CGLookAd lookAd;
    lookAd.currentPassedID = -1;
    lookAd.SendMessage(engine, kTimeoutMs);
}

void CashClient::SendOpen(engine::Engine& engine) const {
    CGCash().SendMessage(engine, kTimeoutMs);
}

void CashClient::SendCashRecord(engine::Engine& engine) const {
    CGCashRecord().SendMessage(engine, kTimeoutMs);
}

void CashClient::SendWithdrawal(engine::Engine& engine, const WithdrawalEntry& entry, float amount,
                                std::function<void(int status)> onNoAnswer) {
    // A key still held is sent again. Reading an answer does not clear it here; the caller does
    // that through WithdrawalSettled.
    if (withdrawalKey_.empty()) {
        withdrawalKey_ = NetworkManager::NewGuid();
    }
    CGCashTrigger trigger;
    trigger.cashNum = amount;
    trigger.aliPayAccount = entry.account;
    trigger.phoneNumber = entry.phone;
    trigger.realName = entry.name;
    trigger.idempotencyKey = withdrawalKey_;
    trigger.SendMessage(engine, kTimeoutMs, std::move(onNoAnswer));
}

// The paths must match those the request classes send. Another path, such as "game/pass/v2", gives
// none without logging or touching the pause.
std::optional<CashAnswer> CashClient::Read(engine::Engine& engine, const Message& message, std::int64_t now) {
    const std::string& path = message.mType;
    if (path == "login") {
        return ReadAs<GCLogin>(engine, message, now);
    }
    if (path == "look/ad/v2") {
        return ReadAs<GCLookAd>(engine, message, now);
    }
    if (path == "cash/v2") {
        return ReadAs<GCCash>(engine, message, now);
    }
    if (path == "cash/trigger/v2") {
        return ReadAs<GCCashTrigger>(engine, message, now);
    }
    if (path == "cash/record/v2") {
        return ReadAs<GCCashRecord>(engine, message, now);
    }
    return std::nullopt;
}

template <class Answer>
std::optional<CashAnswer> CashClient::ReadAs(engine::Engine& engine, const Message& message,
                                             std::int64_t now) {
    std::string why;
    std::optional<Answer> answer = ReadAnswer<Answer>(message, engine.log(), &why);
    // Decided at compile time, because the other answers have no id and would not compile here.
    if constexpr (std::is_same_v<Answer, GCLogin>) {
        // Both {} and {"id":0} are refused. Clearing the answer sends it down the same way as an
        // unreadable body.
        if (answer && (!answer->Carried("id") || answer->id == 0)) {
            answer.reset();  // a login without a player is none: applying it would forget the player
            why = "it names no player";
        }
    }
    if (!answer) {
        // Once per kind of answer until one of that kind is read: a server that keeps answering
        // a captive portal's page would otherwise fill the log.
        if (unreadableLogged_.insert(message.mType).second) {
            engine.log().Error("The cash server's answer to \"" + message.mType + "\" cannot be read (" +
                               why + "); it is not used, and the server is asked again later");
        }
        // Outside the log check, so each unreadable answer counts as a failure even when it is no
        // longer logged.
        backoff_.Failed(now);
        return std::nullopt;
    }
    // Makes the next unreadable answer of this kind worth logging again. The pause ends whichever
    // kind was read.
    unreadableLogged_.erase(message.mType);
    backoff_.Succeeded();
    return CashAnswer(std::move(*answer));
}

}  // namespace redpacket
