#include "config/Deployment.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "foundation/Singleton.h"

namespace config {

void FromJson(const nlohmann::json& object, Deployment& record) {
    engine::ReadField(object, "server", record.server);
    engine::ReadField(object, "eventReport", record.eventReport);
    engine::ReadField(object, "errorReport", record.errorReport);
    engine::ReadField(object, "redPacketDocument", record.redPacketDocument);
}

namespace {

/// The record of one engine, read from the packages on first use.
struct DeploymentInForce : foundation::Singleton<DeploymentInForce> {
    explicit DeploymentInForce(engine::Engine& engine) {
        const auto document = engine.resources().LoadJson(Deployment::kResource);
        if (!document || !engine::ReadRecord(*document, record)) {
            engine.log().Error(std::string("Deployment: cannot read the packaged resource ") +
                               Deployment::kResource + "; only a server given at start is reached");
            record = Deployment{};
        }
        if (!engine.serverUrl().empty()) {
            record.server = engine.serverUrl();
        }
    }
    Deployment record;
};

/// What follows the scheme and host of an address (its path and query), without the leading
/// '/'; the whole text when it names no host.
std::string_view PathOf(std::string_view address) {
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        const std::size_t end = address.find_first_of("/?#", scheme + 3);
        address = end == std::string_view::npos ? std::string_view{} : address.substr(end);
    }
    while (address.starts_with('/')) {
        address.remove_prefix(1);
    }
    return address;
}

template <class Resolve>
std::vector<std::string> Each(const std::vector<std::string>& addresses, Resolve resolve) {
    std::vector<std::string> out;
    out.reserve(addresses.size());
    for (const std::string& address : addresses) {
        out.push_back(resolve(address));
    }
    return out;
}

}  // namespace

const Deployment& Deployment::Get(engine::Engine& engine) {
    return DeploymentInForce::Make(engine).record;
}

void Deployment::SetServer(engine::Engine& engine, std::string_view base) {
    if (!base.empty()) {
        DeploymentInForce::Make(engine).record.server = std::string(base);
    }
}

std::string Deployment::Packaged(std::string_view address) const {
    if (server.empty()) {
        return {};
    }
    std::string base = server;
    while (base.ends_with('/')) {
        base.pop_back();
    }
    const std::string_view rest = PathOf(address);
    if (rest.empty()) {
        return base;
    }
    return base + (rest.front() == '?' ? "" : "/") + std::string(rest);
}

std::vector<std::string> Deployment::Packaged(const std::vector<std::string>& addresses) const {
    return Each(addresses, [this](const std::string& address) { return Packaged(address); });
}

std::string Deployment::Served(std::string_view address) const {
    return address.find("://") != std::string_view::npos ? std::string(address) : Packaged(address);
}

std::vector<std::string> Deployment::Served(const std::vector<std::string>& addresses) const {
    return Each(addresses, [this](const std::string& address) { return Served(address); });
}

}  // namespace config
