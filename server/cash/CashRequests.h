#pragma once
// The request bodies of the cash protocol, read strictly: the JSON text must be followed by
// four zero bytes and be an object; a known field of the wrong type, or a text longer than
// any real one, is refused (HttpError 400). Absent fields keep their defaults and unknown
// fields are ignored, as the game's own records do.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace server {

struct LoginRequest {
    std::string device;
    std::string deviceidfa;
    std::string appversion;
    std::string deviceudid;
    std::string gamePackage;
    std::string realGamePackage;
};

struct CashTriggerRequest {
    double cashNum = 0;
    std::string aliPayAccount;
    std::string phoneNumber;
    std::string realName;
};

/// The JSON object of a cash request body; throws HttpError 400.
[[nodiscard]] nlohmann::json ReadCashBody(std::string_view body);

[[nodiscard]] LoginRequest ReadLogin(const nlohmann::json& body);
[[nodiscard]] CashTriggerRequest ReadCashTrigger(const nlohmann::json& body);
/// An int field (a 32-bit whole number), 0 when absent.
[[nodiscard]] int ReadIntField(const nlohmann::json& body, const char* key);

}  // namespace server
