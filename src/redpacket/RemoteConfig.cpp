/*
 * Reads the red-packet document from parsed JSON and writes it back as text, using the same two
 * keys in both directions.
 */
#include "redpacket/RemoteConfig.h"

#include "engine/util/Json.h"

namespace redpacket {

void FromJson(const nlohmann::json& object, RemoteConfig& record) {
    engine::ReadField(object, "remoteUrl", record.remoteUrl);
    engine::ReadField(object, "getCashLimit", record.getCashLimit);
}

std::string ToJsonText(const RemoteConfig& record) {
    nlohmann::ordered_json json;
    json["remoteUrl"] = record.remoteUrl;
    json["getCashLimit"] = record.getCashLimit;
    // One compact line; invalid UTF-8 bytes are replaced, because strict dumping would throw on
    // them.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace redpacket
