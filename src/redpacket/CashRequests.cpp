#include "redpacket/CashRequests.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"

namespace redpacket {

std::string CGBase::BodyText() const {
    // The replace handler is needed because dump throws on invalid UTF-8 by default.
    return Body().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CGBase::SendMessage(engine::Engine& engine, int timeout,
                         std::function<void(int status)> onNoAnswer) const {
    RedPacketManager* manager = RedPacketManager::Instance(engine);
    if (manager == nullptr) {
        return;  // the application is quitting
    }
    if (!manager->isConnectServer() && path != "login") {
        manager->SendLoginMsg();  // this request goes on at once, without waiting for the answer
    }
    manager->LogDebug("向服务器发送" + path);
    if (path != "login") {
        NetworkManager::SendMessage(engine, manager->url + "/" + path, path, BodyText(), timeout,
                                    std::move(onNoAnswer), Headers());
        return;
    }
    // A login that brings no player leaves every later request to send another: the game's own
    // asks pause (a request with no answer at all pauses them through the error handlers).
    NetworkManager::SendMessage(
        engine, manager->url + "/" + path, path, BodyText(), timeout,
        [self = engine::Ref<RedPacketManager>(manager), onNoAnswer = std::move(onNoAnswer)](int status) {
            if (RedPacketManager* sender = self.Get()) {
                sender->RequestFailed();
            }
            if (onNoAnswer) {
                onNoAnswer(status);
            }
        });
}

nlohmann::ordered_json CGLogin::Body() const {
    // ordered_json keeps the keys in the order they are assigned, whereas plain json would sort
    // them by name.
    nlohmann::ordered_json body;
    body["device"] = device;
    body["deviceidfa"] = deviceidfa;
    body["appversion"] = appversion;
    body["deviceudid"] = deviceudid;
    body["gamePackage"] = gamePackage;
    body["realGamePackage"] = realGamePackage;
    return body;
}

nlohmann::ordered_json CGLookAd::Body() const {
    nlohmann::ordered_json body;
    body["currentPassedID"] = currentPassedID;
    return body;
}

nlohmann::ordered_json CGCashTrigger::Body() const {
    nlohmann::ordered_json body;
    body["cashNum"] = cashNum;
    body["aliPayAccount"] = aliPayAccount;
    body["phoneNumber"] = phoneNumber;
    body["realName"] = realName;
    return body;
}

std::map<std::string, std::string> CGCashTrigger::Headers() const {
    if (idempotencyKey.empty()) {
        return {};
    }
    return {{"Idempotency-Key", idempotencyKey}};
}

nlohmann::ordered_json CGGamePass::Body() const {
    nlohmann::ordered_json body;
    body["passedID"] = passedID;
    return body;
}

}  // namespace redpacket
