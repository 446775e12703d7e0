/*
 * Turns red-packet JSON into a RemoteConfig, from the packaged settings or from text already
 * fetched. Both paths fill the same record and then pass its server addresses through Deployment,
 * as Packaged or as Served. The packaged path returns a record even when it holds no address, so
 * callers must expect an empty list; the fetched path returns one only if it names a server.
 */
#include "redpacket/RemoteConfig.h"

#include "config/Deployment.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace redpacket {

namespace {

constexpr const char* kSettingsResource = "Configs/RedPacket";

/// The packaged settings: the local copy of the red-packet document.
struct Settings {
    RemoteConfig localConfig;
};

void FromJson(const nlohmann::json& object, Settings& record) {
    engine::ReadField(object, "localConfig", record.localConfig);
}

}  // namespace

void FromJson(const nlohmann::json& object, RemoteConfig& record) {
    engine::ReadField(object, "remoteUrl", record.remoteUrl);
    engine::ReadField(object, "getCashLimit", record.getCashLimit);
}

std::string ToJsonText(const RemoteConfig& record) {
    // The ordered type keeps the keys as inserted; the plain one would sort getCashLimit first.
    nlohmann::ordered_json json;
    json["remoteUrl"] = record.remoteUrl;
    json["getCashLimit"] = record.getCashLimit;
    // An indent of -1 keeps the text on one line. With replace, invalid UTF-8 in an address
    // becomes U+FFFD, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RemoteConfig PackagedRemoteConfig(engine::Engine& engine) {
    Settings settings;
    if (const auto json = engine.resources().LoadJson(kSettingsResource)) {
        (void)engine::ReadRecord(*json, settings);
    } else {
        engine.log().Error(std::string("The red-packet settings \"") + kSettingsResource +
                           "\" are missing: the red-packet document has no local copy");
    }
    settings.localConfig.remoteUrl = config::Deployment::Get(engine).Packaged(settings.localConfig.remoteUrl);
    return settings.localConfig;
}

std::optional<RemoteConfig> ReadRemoteConfig(engine::Engine& engine, const std::string& address,
                                             const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string error;
    RemoteConfig document;
    const auto json = engine::ParseJson(text, &error);
    // Parsing alone is not enough: {"getCashLimit": 100} is valid JSON but leaves remoteUrl empty,
    // so it is refused.
    if (json && engine::ReadRecord(*json, document) && !document.remoteUrl.empty()) {
        document.remoteUrl = config::Deployment::Get(engine).Served(document.remoteUrl);
        return document;
    }
    engine.log().Error("The red-packet document at " + address + " cannot be used" +
                       (error.empty() ? ": it names no cash server" : ": " + error));
    return std::nullopt;
}

}  // namespace redpacket
