#pragma once
// The requests of the cash protocol. Each is sent to the server base address + "/" + its path
// with a JSON body of its public fields in declaration order (the path is not part of it);
// while the player is not logged in, a login goes out first.

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace redpacket {

class CGBase {
public:
    virtual ~CGBase() = default;

    [[nodiscard]] const std::string& Path() const { return path; }
    /// The JSON body: the public fields, in declaration order.
    [[nodiscard]] virtual nlohmann::ordered_json Body() const { return nlohmann::ordered_json::object(); }
    /// The body as it is sent (UTF-8; a text that is not valid UTF-8 has its bad bytes replaced).
    [[nodiscard]] std::string BodyText() const;
    /// Headers sent beside the protocol's own (none by default).
    [[nodiscard]] virtual std::map<std::string, std::string> Headers() const { return {}; }
    /// Sends the request to the red-packet manager's server (main thread). onNoAnswer runs on the
    /// main thread when the request brings no answer (none at all, an error status, no body),
    /// with the status that came (HTTPRequest::ERR_EXCEPTION when none did).
    void SendMessage(engine::Engine& engine, int timeout,
                     std::function<void(int status)> onNoAnswer = nullptr) const;

protected:
    explicit CGBase(std::string requestPath) : path(std::move(requestPath)) {}
    CGBase(const CGBase&) = default;
    CGBase& operator=(const CGBase&) = default;

private:
    std::string path;
};

class CGLogin final : public CGBase {
public:
    CGLogin() : CGBase("login") {}
    std::string device;
    std::string deviceidfa;
    std::string appversion;
    std::string deviceudid;
    std::string gamePackage;
    std::string realGamePackage;
    [[nodiscard]] nlohmann::ordered_json Body() const override;
};

class CGLookAd final : public CGBase {
public:
    CGLookAd() : CGBase("look/ad/v2") {}
    int currentPassedID = -1;
    [[nodiscard]] nlohmann::ordered_json Body() const override;
};

class CGCash final : public CGBase {
public:
    CGCash() : CGBase("cash/v2") {}
};

class CGCashTrigger final : public CGBase {
public:
    CGCashTrigger() : CGBase("cash/trigger/v2") {}
    float cashNum = 0;
    std::string aliPayAccount;
    std::string phoneNumber;
    std::string realName;
    /// Not part of the body: the header "Idempotency-Key", the same for every sending of one
    /// withdrawal, so that a server that knows it takes the withdrawal once (others ignore it).
    std::string idempotencyKey;
    [[nodiscard]] nlohmann::ordered_json Body() const override;
    [[nodiscard]] std::map<std::string, std::string> Headers() const override;
};

class CGCashRecord final : public CGBase {
public:
    CGCashRecord() : CGBase("cash/record/v2") {}
};

class CGGamePass final : public CGBase {
public:
    CGGamePass() : CGBase("game/pass/v2") {}
    int passedID = 0;
    [[nodiscard]] nlohmann::ordered_json Body() const override;
};

class CGTurnTableTrigger final : public CGBase {
public:
    CGTurnTableTrigger() : CGBase("turntable/trigger/v2") {}
};

}  // namespace redpacket
