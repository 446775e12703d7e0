/*
 * Turns the bodies of cash requests into checked values. ReadCashBody comes first: it strips the
 * framing and ensures a JSON object, which the field readers rely on when they search for keys.
 * Those readers treat missing fields as allowed and refuse present ones of the wrong type,
 * throwing BadRequest with a reason that names the field.
 */
#include "server/cash/CashRequests.h"

#include <cstdint>
#include <limits>

#include "server/HttpError.h"
#include "server/StorableText.h"
#include "server/reports/Framing.h"

namespace server {

namespace {
constexpr std::size_t kMaxTextBytes = 256;

// A missing key leaves out as it was, so the request keeps its default. A JSON null counts as
// present and is refused.
void ReadText(const nlohmann::json& body, const char* key, std::string& out) {
    const auto it = body.find(key);
    if (it == body.end()) {
        return;
    }
    if (!it->is_string()) {
        throw BadRequest(std::string("'") + key + "' must be a string");
    }
    out = it->get<std::string>();
    // Counts bytes, not characters: 256 pass, which is 85 characters of three bytes each.
    if (out.size() > kMaxTextBytes) {
        throw BadRequest(std::string("'") + key + "' is longer than " + std::to_string(kMaxTextBytes) +
                         " bytes");
    }
    if (!IsStorableText(out)) {
        throw BadRequest(std::string("'") + key + "' holds a NUL character");
    }
}
}  // namespace

nlohmann::json ReadCashBody(std::string_view body) {
    const std::optional<std::string_view> text = StripZeroTrailer(body);
    if (!text) {
        throw BadRequest("the body must be JSON followed by four zero bytes");
    }
    // Without exceptions a syntax error yields a discarded value, which is turned into a refusal
    // below. A parser exception would end as a 500 in AnswerJson.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        throw BadRequest("the body is not valid JSON");
    }
    if (!json.is_object()) {
        throw BadRequest("the body must be a JSON object");
    }
    return json;
}

LoginRequest ReadLogin(const nlohmann::json& body) {
    LoginRequest request;
    ReadText(body, "device", request.device);
    ReadText(body, "deviceidfa", request.deviceidfa);
    ReadText(body, "appversion", request.appversion);
    ReadText(body, "deviceudid", request.deviceudid);
    ReadText(body, "gamePackage", request.gamePackage);
    ReadText(body, "realGamePackage", request.realGamePackage);
    return request;
}

CashTriggerRequest ReadCashTrigger(const nlohmann::json& body) {
    CashTriggerRequest request;
    if (const auto it = body.find("cashNum"); it != body.end()) {
        // Whole and fractional numbers both pass. Neither sign nor range is checked here, so that
        // is left to whoever uses cashNum.
        if (!it->is_number()) {
            throw BadRequest("'cashNum' must be a number");
        }
        request.cashNum = it->get<double>();
    }
    ReadText(body, "aliPayAccount", request.aliPayAccount);
    ReadText(body, "phoneNumber", request.phoneNumber);
    ReadText(body, "realName", request.realName);
    return request;
}

int ReadIntField(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) {
        return 0;
    }
    // The parser stores non-negative whole numbers as unsigned, and these are compared as such:
    // read as signed, 18446744073709551615 would turn into -1 and pass. 2147483647 fits and
    // 2147483648 does not; 5.0 is a floating-point value and is refused.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : it->is_number_integer() &&
                                it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        throw BadRequest(std::string("'") + key + "' must be a whole number of 32 bits");
    }
    return static_cast<int>(it->get<std::int64_t>());
}

}  // namespace server
